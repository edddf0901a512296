#pragma once

/// While an object lives, the calling thread obeys file permissions even when the tests run as
/// root (as CI does): it gives up, from its effective set, the capabilities that let root read
/// and write every file. A permission fault then stops the code under test as it stops a normal
/// user, instead of the test passing on nothing. For a normal user this does nothing.
class FilePermissionsApply
{
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply &) = delete;
    FilePermissionsApply &operator=(const FilePermissionsApply &) = delete;

    /// False when the capabilities could not be given up (the test must not go on).
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
    bool m_dropped = false;
    unsigned m_effective[2] = {0, 0};
};
