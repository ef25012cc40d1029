#pragma once
// One program per book folder: two copies on the same folder would each save
// their own year on close and the last one would wipe the other's entries.

#include <string>

class BookLock {
public:
    enum class Result {
        Acquired,     // this process holds the book now
        HeldByOther,  // a live process (or one on another host) holds it
        Unavailable,  // no lock file could be made (read-only folder): run without one
    };

    BookLock() = default;
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // Creates folder + "pocketbook.lock" holding "host pid". A lock left by a
    // process of this host that no longer runs is taken over.
    Result Acquire(const std::string& folder);
    // "host pid" of the holder after HeldByOther.
    const std::string& Holder() const { return holder_; }
    void Release();

private:
    std::string path_;
    std::string holder_;
};
