/*
 * Decides how to follow an appended report by checking the open file's device, inode, size, tail
 * and modification time against the mark left by the last scan. The path overload opens the file
 * read-only and passes the descriptor on.
 */
#include "viewer/report/follow_step.h"

#include <fcntl.h>

#include <optional>

#include "viewer/report/file_descriptor.h"

namespace vor::viewer {

FollowStep NextFollowStep(const ScanResume& resume, int fd) {
  const FileMark& mark = resume.mark;
  const std::optional<FileState> now = StateOf(fd);
  if (!now || now->device != mark.device || now->inode != mark.inode) return FollowStep::LoadAgain;
  if (now->size < mark.end || !TailUnchanged(fd, mark)) return FollowStep::LoadAgain;
  // Written again at the same size: the time tells, where the last bytes may not.
  if (now->size == mark.end && now->modifiedNs != mark.modifiedNs) return FollowStep::LoadAgain;
  // A body that has ended shows nothing more even if the file grew. Otherwise an unchanged size
  // with the same time means no new bytes.
  if (resume.bodyEnded || now->size == mark.end) return FollowStep::NothingNew;
  return FollowStep::Continue;
}

FollowStep NextFollowStep(const ScanResume& resume, const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.Valid()) return FollowStep::LoadAgain;
  return NextFollowStep(resume, file.Get());
}

}  // namespace vor::viewer
