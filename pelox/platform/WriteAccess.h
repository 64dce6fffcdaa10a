// Whether a file that is there may be written over. A save replaces its
// target through a temporary file renamed over it, which the folder allows
// whatever the file's own permissions say: a file made read-only would be
// replaced without a word unless the writer asks first.
#pragma once

#include <string>

// True when something exists at `path` that the user may not write: no
// write permission for this user, or no write bit at all (which the
// superuser, whom the permissions never stop, is held to as well).
bool existsNotWritable(const std::string& path);
