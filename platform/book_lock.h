#pragma once
// One program per book folder: two copies on the same folder would each save
// their own year on close and the last one would wipe the other's entries.
//
// The lock is an flock() on folder + "pocketbook.lock", held on an open
// descriptor for as long as the lock is held. The kernel decides who wins, so
// of any number of copies starting at once exactly one gets the book, and the
// lock ends with its process however that process ends (crash, SIGKILL,
// power loss). What the file says never decides anything: it only carries
// "host pid" of the holder for the message a second copy shows.

#include <string>

// The lock file, in the book folder.
constexpr char kLockFileName[] = "pocketbook.lock";

class BookLock {
public:
    enum class Result {
        Acquired,    // this process holds the book now
        HeldByOther, // another copy of the program (or another BookLock) holds it
        Unavailable, // no lock file could be made (read-only or missing folder),
                     // or the file system has no locks: run without one
        Refused,     // something that is no lock file of ours is at its name, or the
                     // lock file cannot be opened: the book must not be opened (Problem says why)
    };

    // Why a lock was Refused.
    enum class Problem {
        None,
        Folder,     // pocketbook.lock is a folder
        Link,       // pocketbook.lock is a symbolic link (dangling or not): never followed
        NotRegular, // a FIFO, device or socket: never opened for reading, so never waited on
        CannotOpen, // a regular file this user may not open (Error() says why)
    };

    BookLock() = default;
    // Releases the lock (see Release).
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // Opens (creating it if needed) folder + "pocketbook.lock" and locks it
    // without waiting. `folder` ends in '/'. A lock held by this object is
    // released first.
    // - Acquired: this object holds the lock until Release or destruction; the
    //   file now holds "host pid\n" of this process. A file left by a copy that
    //   has ended is taken whatever it says (another host, a pid now used by an
    //   unrelated process, empty). When "host pid" cannot be written (a full
    //   disk) the lock holds all the same and the file may stay empty.
    // - HeldByOther: another descriptor holds the lock; Holder() tells who.
    //   Separate BookLock objects of one process exclude each other too.
    // - Unavailable: no file is at the name and none can be created, or the
    //   file cannot be locked; nothing is held.
    // - Refused: what is at the name is no regular file (a folder, a FIFO, a
    //   device, a socket, a link of any kind), or a regular file that cannot be
    //   opened (no permission); nothing is held, nothing is created (a link's
    //   target neither), and nothing is waited on. Problem() and Error() say why,
    //   Path() names the file.
    // The file is opened without following links and without blocking.
    // The descriptor is close-on-exec: programs started from this one (the
    // shell opening a diary) do not keep the book locked after it ends.
    Result Acquire(const std::string& folder);

    // After HeldByOther: the lock file's text without its line end, normally
    // the holder's "host pid". Empty when the holder has not written it yet
    // (it is starting this very moment) or could not write it; for that same
    // moment it may still be the text of the previous holder. Empty after
    // Acquired or Unavailable.
    const std::string& Holder() const { return m_holder; }
    // After Refused: why, and the errno behind CannotOpen (0 otherwise).
    Problem RefusedBecause() const { return m_problem; }
    int Error() const { return m_error; }
    // folder + "pocketbook.lock" of the last Acquire.
    const std::string& Path() const { return m_lockPath; }

    // Removes the lock file while still holding the lock, then lets the lock
    // go. Does nothing when nothing is held. A copy that had opened the file
    // just before its removal notices that the name is gone and starts over on
    // a fresh file, so removing it never lets two copies in.
    void Release();

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_holder;
    std::string m_lockPath;
    Problem m_problem = Problem::None;
    int m_error = 0;
};
