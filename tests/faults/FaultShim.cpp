// Preloaded into a program to fail or end it at one system call of a stretch
// that the program marks: SCRIVLET_FAULT_AT names the call by its number in
// the stretch (counted from 1), SCRIVLET_FAULT says how ("kill" or an errno
// name the shim knows: "EIO", "ENOSPC", "EINTR"). Without a number the shim
// only counts.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Set only by scrivlet_fault_arm. While it is false, fails() neither counts nor fails, so calls
// made before the marked stretch, such as startup and library loading, do not shift the numbering.
// Arming again does not reset calls, so a second stretch carries on from the first one's count.
bool armed = false;
// Wrapped calls made while armed, counted from 1. scrivlet_fault_calls hands this number back.
long calls = 0;

// The variable is read once, on first use, and kept in a static. A missing or non-numeric value
// gives 0 from atol. Since calls is at least 1 once it has been incremented, 0 or a negative
// number never matches, and the shim only counts.
long faultAt()
{
    static const long at = [] {
        const char *value = std::getenv("SCRIVLET_FAULT_AT");
        return value ? std::atol(value) : 0L;
    }();
    return at;
}

// Unlike faultAt, this is read at each fault. If SCRIVLET_FAULT is unset it gives 0, the same as
// "kill". A name other than the three checked here gives EIO.
int faultError()
{
    const char *how = std::getenv("SCRIVLET_FAULT");
    if (!how || std::strcmp(how, "kill") == 0)
        return 0;
    if (std::strcmp(how, "ENOSPC") == 0)
        return ENOSPC;
    if (std::strcmp(how, "EINTR") == 0)
        return EINTR;
    return EIO;
}

// Whether this call fails; a kill never returns.
bool fails()
{
    if (!armed)
        return false;
    // The Nth armed call is the only one that fails. Every later call passes, because calls has
    // already moved past faultAt.
    if (++calls != faultAt())
        return false;
    // SIGKILL cannot be caught or ignored, so the process ends inside the call and nothing after
    // it runs.
    if (faultError() == 0)
        ::raise(SIGKILL);
    return true;
}

// RTLD_NEXT finds the next definition of the name after this object in search order. That is the
// library function this shim stands in front of.
template <typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Defines an extern "C" function with the library's own name and parameters, so that preloading
// puts it first. The real function is looked up once, on the first call. On a fault, errno is set
// and -1 is returned, converted to the return type (ssize_t, off_t or int), and the real function
// is never called.
#define FAULTY(ret, name, params, args)                                                            \
    extern "C" ret name params                                                                     \
    {                                                                                              \
        static const auto next = real<ret(*) params>(#name);                                       \
        if (fails()) {                                                                             \
            errno = faultError();                                                                  \
            return ret(-1);                                                                        \
        }                                                                                          \
        return next args;                                                                          \
    }

// Meant to be found with dlsym by the program under test. Any non-zero value arms the shim.
extern "C" void scrivlet_fault_arm(int on)
{
    armed = on != 0;
}

extern "C" long scrivlet_fault_calls()
{
    return calls;
}

// A close that fails has still let the descriptor go, as the kernel's does.
extern "C" int close(int fd)
{
    static const auto next = real<int (*)(int)>("close");
    // The decision comes before the real close. A kill therefore ends the process with the
    // descriptor still open.
    const bool failing = fails();
    // The real close runs even when this call is failed. Only the result and errno are then
    // replaced.
    const int result = next(fd);
    if (failing) {
        errno = faultError();
        return -1;
    }
    return result;
}

// The open functions are variadic. The mode argument is present only when the flags hold O_CREAT
// or O_TMPFILE, so it is read only then. It is read as int because variadic arguments are
// promoted. Otherwise 0 is passed on, and without those flags the real call does not use it.
#define FAULTY_OPEN(name, params, args)                                                            \
    extern "C" int name params                                                                     \
    {                                                                                              \
        mode_t mode = 0;                                                                           \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                       \
            va_list list;                                                                          \
            va_start(list, flags);                                                                 \
            mode = mode_t(va_arg(list, int));                                                      \
            va_end(list);                                                                          \
        }                                                                                          \
        static const auto next = real<int(*) params>(#name);                                       \
        if (fails()) {                                                                             \
            errno = faultError();                                                                  \
            return -1;                                                                             \
        }                                                                                          \
        return next args;                                                                          \
    }

// Each name is wrapped separately, since a call reaches whichever of these names the program links
// against.
FAULTY_OPEN(open, (const char *path, int flags, ...), (path, flags, mode))
FAULTY_OPEN(open64, (const char *path, int flags, ...), (path, flags, mode))
FAULTY_OPEN(openat, (int folder, const char *path, int flags, ...), (folder, path, flags, mode))
FAULTY_OPEN(openat64, (int folder, const char *path, int flags, ...), (folder, path, flags, mode))

FAULTY(ssize_t, read, (int fd, void *buffer, size_t size), (fd, buffer, size))
FAULTY(ssize_t, pread, (int fd, void *buffer, size_t size, off_t at), (fd, buffer, size, at))
FAULTY(ssize_t, pread64, (int fd, void *buffer, size_t size, off_t at), (fd, buffer, size, at))
FAULTY(ssize_t, write, (int fd, const void *buffer, size_t size), (fd, buffer, size))
FAULTY(ssize_t, pwrite, (int fd, const void *buffer, size_t size, off_t at), (fd, buffer, size, at))
FAULTY(off_t, lseek, (int fd, off_t at, int whence), (fd, at, whence))
FAULTY(int, fsync, (int fd), (fd))
FAULTY(int, fdatasync, (int fd), (fd))
FAULTY(int, ftruncate, (int fd, off_t size), (fd, size))
FAULTY(int, ftruncate64, (int fd, off_t size), (fd, size))
FAULTY(int, fallocate, (int fd, int mode, off_t at, off_t size), (fd, mode, at, size))
FAULTY(int, fallocate64, (int fd, int mode, off_t at, off_t size), (fd, mode, at, size))
FAULTY(int, flock, (int fd, int operation), (fd, operation))
FAULTY(int, rename, (const char *from, const char *to), (from, to))
FAULTY(int, renameat, (int a, const char *from, int b, const char *to), (a, from, b, to))
FAULTY(int, unlink, (const char *path), (path))
FAULTY(int, unlinkat, (int folder, const char *path, int flags), (folder, path, flags))
FAULTY(int, mkdir, (const char *path, mode_t mode), (path, mode))
FAULTY(int, mkdirat, (int folder, const char *path, mode_t mode), (folder, path, mode))
FAULTY(int, fchown, (int fd, uid_t owner, gid_t group), (fd, owner, group))
FAULTY(int, fchmod, (int fd, mode_t mode), (fd, mode))
FAULTY(int, fstat, (int fd, struct stat *info), (fd, info))
FAULTY(int, fstatat, (int folder, const char *path, struct stat *info, int flags),
       (folder, path, info, flags))
FAULTY(ssize_t, readlinkat, (int folder, const char *path, char *buffer, size_t size),
       (folder, path, buffer, size))
FAULTY(ssize_t, flistxattr, (int fd, char *list, size_t size), (fd, list, size))
FAULTY(ssize_t, fgetxattr, (int fd, const char *name, void *value, size_t size),
       (fd, name, value, size))
FAULTY(int, fsetxattr, (int fd, const char *name, const void *value, size_t size, int flags),
       (fd, name, value, size, flags))
FAULTY(int, fremovexattr, (int fd, const char *name), (fd, name))
