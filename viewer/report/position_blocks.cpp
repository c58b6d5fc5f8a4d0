/*
 * Stores a non-decreasing sequence of 64-bit positions compactly. Values wait in a plain tail
 * until a block of kPositionBlockSize is full. Pack then stores the block's first value in firsts_
 * and its starting bit in starts_, and bit-packs its gaps into words_: a head of two 7-bit widths
 * and the smallest gap, then each gap less the smallest at one common width. At sums gaps up to
 * the wanted value, UpperBound searches firsts_ and unpacks one block, and Truncate turns a cut
 * block back into tail entries. PagedWords holds the bit stream in pages.
 */
#include "viewer/report/position_blocks.h"

#include <limits>

namespace vor::viewer::positions {
namespace {

constexpr unsigned kWordBits = 64;
constexpr unsigned kWidthFieldBits = 7;  // holds a width of 0..64

std::uint64_t LowBits(std::uint64_t value, unsigned width) {
  // A shift by 64 is undefined for a 64-bit word, so width 64 returns the value whole.
  return width >= kWordBits ? value : value & ((std::uint64_t{1} << width) - 1);
}

unsigned BitWidth(std::uint64_t value) { return static_cast<unsigned>(std::bit_width(value)); }

// Appends to a stream whose bits from `at` on are zero and whose words are all there:
// a word is stored once, when it is full, not once for every value put into it.
class BitAppender {
 public:
  // A stream starting mid-word reloads that word so its lower bits are kept.
  BitAppender(PagedWords& words, std::uint64_t at)
      : words_(words),
        word_(static_cast<std::size_t>(at / kWordBits)),
        fill_(static_cast<unsigned>(at % kWordBits)),
        bits_(fill_ != 0 ? words[word_] : 0) {}

  // `value` has no bits from `width` up; width is at most 64.
  void Put(std::uint64_t value, unsigned width) {
    if (width == 0) return;
    // Bits of value that do not fit are dropped by this shift and carried into the next word
    // below.
    bits_ |= value << fill_;
    const unsigned room = kWordBits - fill_;
    if (width < room) {
      fill_ += width;
      return;
    }
    words_[word_++] = bits_;
    // Only width 64 reaches here with fill_ 0; value >> 64 would be undefined, so the next word
    // starts empty. With fill_ 60 and width 7, room is 4: the low 4 bits finish the word and the
    // top 3 start the next with fill_ 3.
    bits_ = fill_ == 0 ? 0 : value >> room;
    fill_ = width - room;
  }

  // Stores the word that is not full yet.
  void Finish() {
    if (fill_ != 0) words_[word_] = bits_;
  }

 private:
  PagedWords& words_;
  std::size_t word_;
  unsigned fill_;
  std::uint64_t bits_;
};

std::uint64_t GetBits(const PagedWords& words, std::uint64_t at, unsigned width) {
  if (width == 0) return 0;
  const auto word = static_cast<std::size_t>(at / kWordBits);
  const auto shift = static_cast<unsigned>(at % kWordBits);
  std::uint64_t value = words[word] >> shift;
  // A field straddling two words takes its high part from the next word. shift is nonzero here,
  // since width is at most 64.
  if (shift + width > kWordBits) value |= words[word + 1] << (kWordBits - shift);
  return LowBits(value, width);
}

struct BlockHead {
  unsigned deltaWidth = 0;
  std::uint64_t smallestDelta = 0;
  std::uint64_t deltasAt = 0;  // the bit of the first packed delta
};

BlockHead ReadHead(const PagedWords& words, std::uint64_t at) {
  // Head layout: the delta width, the smallest delta's width, then the smallest delta at that
  // width.
  const auto deltaWidth = static_cast<unsigned>(GetBits(words, at, kWidthFieldBits));
  const auto smallestWidth = static_cast<unsigned>(GetBits(words, at + kWidthFieldBits, kWidthFieldBits));
  const std::uint64_t smallestAt = at + 2 * kWidthFieldBits;
  return {.deltaWidth = deltaWidth,
          .smallestDelta = GetBits(words, smallestAt, smallestWidth),
          .deltasAt = smallestAt + smallestWidth};
}

}  // namespace

void PagedWords::Resize(std::size_t size) {
  if (size < size_) {
    pages_.resize((size + kPageWords - 1) / kPageWords);
    // Shrinking keeps the pages below the new size and cuts the last kept page down to the words
    // left.
    if (!pages_.empty()) pages_.back().resize(size - (pages_.size() - 1) * kPageWords);
    size_ = size;
    return;
  }
  while (size_ < size) {
    // A new page starts when there is none or the last one is full.
    if (pages_.empty() || pages_.back().size() == kPageWords) pages_.emplace_back();
    std::vector<std::uint64_t>& page = pages_.back();
    const std::size_t wanted = page.size() + std::min(kPageWords - page.size(), size - size_);
    // Grown by an eighth, not doubled: most of what a doubling page would hold is slack.
    if (wanted > page.capacity()) page.reserve(std::min(kPageWords, wanted + wanted / 8));
    size_ += wanted - page.size();
    page.resize(wanted, 0);
  }
}

std::size_t PagedWords::Capacity() const {
  std::size_t words = 0;
  for (const std::vector<std::uint64_t>& page : pages_) words += page.capacity();
  return words;
}

std::size_t PlainPositions::UpperBound(std::uint64_t value) const {
  return static_cast<std::size_t>(std::upper_bound(values_.begin(), values_.end(), value) - values_.begin());
}

void PlainPositions::Truncate(std::size_t size) {
  if (size < values_.size()) values_.resize(size);
}

template <typename Heads>
void PositionBlocks<Heads>::Pack() {
  std::uint64_t smallest = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t largest = 0;
  // Gaps are unsigned differences, so each value in the block must be at least the one before it.
  for (std::size_t i = 1; i < kPositionBlockSize; ++i) {
    const std::uint64_t delta = tail_[i] - tail_[i - 1];
    smallest = std::min(smallest, delta);
    largest = std::max(largest, delta);
  }
  // Each gap is stored less the smallest, so only their spread takes bits. Gaps 80, 81 and 95 give
  // smallest 80 (7 bits) and spread 15 (4 bits per gap).
  const unsigned deltaWidth = BitWidth(largest - smallest);
  const unsigned smallestWidth = BitWidth(smallest);
  firsts_.Append(tail_[0]);
  starts_.Append(bitCount_);
  const std::uint64_t blockBits = 2 * kWidthFieldBits + smallestWidth + (kPositionBlockSize - 1) * deltaWidth;
  const auto wordsNeeded = static_cast<std::size_t>((bitCount_ + blockBits + kWordBits - 1) / kWordBits);
  // BitAppender writes through indexes, so the words must already exist and be zero past
  // bitCount_; Resize fills new words with 0.
  if (words_.Size() < wordsNeeded) words_.Resize(wordsNeeded);
  BitAppender stream(words_, bitCount_);
  stream.Put(deltaWidth, kWidthFieldBits);
  stream.Put(smallestWidth, kWidthFieldBits);
  stream.Put(smallest, smallestWidth);
  // Equal gaps take no bits: the head alone gives every value.
  if (deltaWidth > 0) {
    for (std::size_t i = 1; i < kPositionBlockSize; ++i) stream.Put(tail_[i] - tail_[i - 1] - smallest, deltaWidth);
  }
  stream.Finish();
  bitCount_ += blockBits;
  tailSize_ = 0;
}

template <typename Heads>
void PositionBlocks<Heads>::Unpack(std::size_t index, Block& out) const {
  const BlockHead head = ReadHead(words_, starts_.At(index));
  out[0] = firsts_.At(index);
  std::uint64_t at = head.deltasAt;
  for (std::size_t i = 1; i < kPositionBlockSize; ++i) {
    // First 100, smallest 80 and packed 0, 1 give 180 and then 261.
    out[i] = out[i - 1] + head.smallestDelta + GetBits(words_, at, head.deltaWidth);
    at += head.deltaWidth;
  }
}

template <typename Heads>
std::uint64_t PositionBlocks<Heads>::At(std::size_t index) const {
  const std::size_t block = index / kPositionBlockSize;
  const std::size_t offset = index % kPositionBlockSize;
  // Indexes past the packed blocks are in the tail.
  if (block >= PackedBlocks()) return tail_[offset];
  const std::uint64_t first = firsts_.At(block);
  if (offset == 0) return first;
  const BlockHead head = ReadHead(words_, starts_.At(block));
  // The value is first + offset × smallest + the first `offset` packed gaps.
  std::uint64_t value = first + offset * head.smallestDelta;
  if (head.deltaWidth == 0) return value;
  std::uint64_t at = head.deltasAt;
  for (std::size_t i = 0; i < offset; ++i) {
    value += GetBits(words_, at, head.deltaWidth);
    at += head.deltaWidth;
  }
  return value;
}

template <typename Heads>
std::size_t PositionBlocks<Heads>::UpperBound(std::uint64_t value) const {
  // The blocks that start after value hold nothing smaller; the one before them may hold the answer.
  const std::size_t after = firsts_.UpperBound(value);
  // value lies below the first packed block's first entry, so every entry is greater.
  if (after == 0 && PackedBlocks() > 0) return 0;
  if (after > 0) {
    Block block{};
    Unpack(after - 1, block);
    const auto found = static_cast<std::size_t>(std::upper_bound(block.begin(), block.end(), value) - block.begin());
    // When the whole block is at most value, the bound is the next block's start or lies in the
    // tail.
    if (found < kPositionBlockSize) return (after - 1) * kPositionBlockSize + found;
  }
  // The next packed block's first entry is above value, so it is the bound.
  if (after < PackedBlocks()) return after * kPositionBlockSize;
  const auto tailEnd = tail_.begin() + static_cast<std::ptrdiff_t>(tailSize_);
  return PackedBlocks() * kPositionBlockSize +
         static_cast<std::size_t>(std::upper_bound(tail_.begin(), tailEnd, value) - tail_.begin());
}

template <typename Heads>
void PositionBlocks<Heads>::Truncate(std::size_t size) {
  if (size >= Size()) return;
  const std::size_t block = size / kPositionBlockSize;
  if (block < PackedBlocks()) {
    // The cut block goes back to plain entries; the streams of it and after it are dropped.
    Unpack(block, tail_);
    // The stream is cut at the start bit of the block.
    bitCount_ = starts_.At(block);
    firsts_.Truncate(block);
    starts_.Truncate(block);
    words_.Resize(static_cast<std::size_t>((bitCount_ + kWordBits - 1) / kWordBits));
    const auto usedInLast = static_cast<unsigned>(bitCount_ % kWordBits);
    // Bits of dropped blocks that share the last kept word are cleared, because BitAppender ORs
    // into that word.
    if (usedInLast != 0) words_.Back() = LowBits(words_.Back(), usedInLast);
  }
  tailSize_ = size - block * kPositionBlockSize;
  if (tailSize_ > 0) {
    last_ = tail_[tailSize_ - 1];
  } else {
    // On a block boundary the last kept value sits in the packed block before it, read through At.
    last_ = size > 0 ? At(size - 1) : 0;
  }
}

template <typename Heads>
void PositionBlocks<Heads>::Clear() {
  firsts_.Clear();
  starts_.Clear();
  // The pages are replaced, not shrunk, so their memory is released.
  words_ = PagedWords();
  bitCount_ = 0;
  tailSize_ = 0;
  last_ = 0;
}

template <typename Heads>
std::size_t PositionBlocks<Heads>::MemoryBytes() const {
  // Counts reserved words, not only the used ones.
  return words_.Capacity() * sizeof(std::uint64_t) + firsts_.MemoryBytes() + starts_.MemoryBytes();
}

// The members are defined in this file, so other files can use only these two instantiations.
template class PositionBlocks<PlainPositions>;
template class PositionBlocks<InnerPositionBlocks>;

}  // namespace vor::viewer::positions
