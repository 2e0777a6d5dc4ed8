#pragma once

class TemporaryRepository;

// Hands the bench's folder to an `rm` of its own, so that the bench exits once its figures are out.
// On this disk (ext4 with discard) each file whose data has reached the disk takes about a
// millisecond to remove; a fixture of some 200,000 such files held the exit for minutes.
namespace BenchDetachedRemoval {

// Moves the folders' root aside at once (nothing finds it there) and removes it after the bench;
// the folders' own removal then finds nothing left. Left in place when `rm` cannot start.
void removeAfterExit(const TemporaryRepository& folders);

} // namespace BenchDetachedRemoval
