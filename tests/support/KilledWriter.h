#pragma once
// A writer of the profile database killed part-way, as a phone kills a game: the writes run in
// a child process that gets SIGKILL at its n-th write to the database files.
#include <functional>
#include <string>

namespace testing_support {

enum class WriterEnd { Killed, Finished, Failed };

/// Forks; the child opens the profile in folder (a SqlitePreferenceStore made current for
/// engine::PlayerPrefs), runs writes and ends without the last save at quit. The child is killed
/// just before its n-th write to the database or its journal (n from 1); Finished when it made
/// fewer writes than n, Failed when it ended any other way (an exception, a crash).
WriterEnd RunKilledAtWrite(const std::string& folder, int n, const std::function<void()>& writes);

}  // namespace testing_support
