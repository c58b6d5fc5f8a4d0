/*
 * Forwards each out-of-line query of CompressedPositions unchanged to its OuterPositionBlocks
 * member, which does the packing and lookups.
 */
#include "viewer/report/compressed_positions.h"

namespace vor::viewer {

std::uint64_t CompressedPositions::At(std::size_t index) const { return blocks_.At(index); }

std::size_t CompressedPositions::UpperBound(std::uint64_t value) const { return blocks_.UpperBound(value); }

void CompressedPositions::Truncate(std::size_t size) { blocks_.Truncate(size); }

void CompressedPositions::Clear() { blocks_.Clear(); }

std::size_t CompressedPositions::MemoryBytes() const { return blocks_.MemoryBytes(); }

}  // namespace vor::viewer
