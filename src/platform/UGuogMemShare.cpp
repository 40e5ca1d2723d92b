/*
 * Shares six named blocks of memory between processes through POSIX shared memory. One process
 * creates a block and others open it; each then reaches the bytes as a span over its own mapping.
 * A static table holds the mappings until they are closed or the process exits, and releasing a
 * block in the process that created it also removes the object. Object names end in the window
 * registry's name, so that a program and its tools meet in the same block while programs with
 * other registry names stay apart.
 */
#include "platform/UGuogMemShare.h"

#include "platform/GuogMemLayout.h"
#include "platform/WindowRegistry.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A null view means the block is not mapped here; size, created and object count only while it is
// set.
struct Block {
    const char* name;
    uint8_t* view = nullptr;
    size_t size = 0;
    bool created = false;   // this process made the object: closing removes it
    QByteArray object{};    // its object name
};

struct Blocks {
    std::array<Block, 6> list{{{TypeGuogBlock}, {KxGuogBlock}, {KxSfGuogBlock}, {KxBfGuogBlock}, {JcGuogBlock},
                               {R9GuogBlock}}};
    ~Blocks()
    {
        for (Block& b : list)
            release(b);
    }
    Block* find(const QString& name)
    {
        for (Block& b : list)
            if (name == QLatin1String(b.name))
                return &b;
        return nullptr;
    }
    static void release(Block& b)
    {
        if (!b.view)
            return;
        ::munmap(b.view, b.size);
        // This removes only the name: processes that have the block mapped keep their memory, but
        // nobody can open it any more.
        if (b.created)
            ::shm_unlink(b.object.constData());
        b.view = nullptr;
        b.size = 0;
        b.created = false;
        b.object.clear();
    }
};

Blocks& blocks()
{
    static Blocks all;
    return all;
}

// The registry's name: from the environment in a tool the program started, else the one this
// program listens on.
QString scope()
{
    QString name = qEnvironmentVariable(WindowRegistry::EnvName);
    if (name.isEmpty())
        name = WindowRegistry::instance().serverName();
    if (name.isEmpty())
        name = WindowRegistry::defaultName();
    // A slash inside a shared memory name is not portable, so only the leading one stays: block
    // "X" under the registry name "a/b" becomes "/X.a_b".
    return name.replace(QLatin1Char('/'), QLatin1Char('_'));
}
}

QString GuogMemShareObjectName(const QString& name)
{
    return QLatin1Char('/') + name + QLatin1Char('.') + scope();
}

bool CreateGuogMemShare(const QString& name, bool open)
{
    Block* b = blocks().find(name);
    if (!b)
        return false;
    // An earlier mapping goes first, even if the call then fails, so spans handed out before it
    // must no longer be used.
    Blocks::release(*b);
    const size_t size = size_t(GuogBlockSize(name));
    const QByteArray object = GuogMemShareObjectName(name).toLocal8Bit();

    int fd = -1;
    if (open) {
        fd = ::shm_open(object.constData(), O_RDWR, 0);
        struct stat st {};
        // An opened object must belong to this user and have exactly the expected size; touching
        // mapped pages beyond the end of a shorter one would raise SIGBUS.
        if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || size_t(st.st_size) != size)) {
            ::close(fd);
            return false;
        }
    } else {
        // O_EXCL ensures that the creator gets a new object rather than old contents. A leftover
        // name is removed and the creation tried once more.
        fd = ::shm_open(object.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST) {
            ::shm_unlink(object.constData());   // left behind by a program that ended
            fd = ::shm_open(object.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        }
        // A new object has length zero; ftruncate gives it its size, filled with zeros.
        if (fd >= 0 && ::ftruncate(fd, off_t(size)) != 0) {
            ::close(fd);
            ::shm_unlink(object.constData());
            return false;
        }
    }
    if (fd < 0)
        return false;
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);   // the mapping keeps the object
    if (view == MAP_FAILED) {
        // Only the creator takes the name away after a failure; an opener leaves the other
        // process's object in place.
        if (!open)
            ::shm_unlink(object.constData());
        return false;
    }
    b->view = static_cast<uint8_t*>(view);
    b->size = size;
    b->created = !open;
    b->object = object;
    return true;
}

std::span<uint8_t> GetGuogMemShare(const QString& name)
{
    const Block* b = blocks().find(name);
    // Empty for an unknown name or a block not mapped here, so callers must check before indexing.
    // The span holds until the block is closed or created again.
    return b && b->view ? std::span<uint8_t>(b->view, b->size) : std::span<uint8_t>();
}

std::span<uint8_t> GetTypeGuogMemShare() { return GetGuogMemShare(QLatin1String(TypeGuogBlock)); }
std::span<uint8_t> GetKxGuogMemShare() { return GetGuogMemShare(QLatin1String(KxGuogBlock)); }
std::span<uint8_t> GetKxSfGuogMemShare() { return GetGuogMemShare(QLatin1String(KxSfGuogBlock)); }
std::span<uint8_t> GetKxBfGuogMemShare() { return GetGuogMemShare(QLatin1String(KxBfGuogBlock)); }
std::span<uint8_t> GetJcGuogMemShare() { return GetGuogMemShare(QLatin1String(JcGuogBlock)); }
std::span<uint8_t> GetR9GuogMemShare() { return GetGuogMemShare(QLatin1String(R9GuogBlock)); }

void CloseGuogMemShare(const QString& name)
{
    // An unknown name or a block already closed leaves everything as it is.
    if (Block* b = blocks().find(name))
        Blocks::release(*b);
}
