#include "fulldisk.h"

// The one place outside the database wrapper that speaks to the engine
// directly: a file layer cannot be built through the wrapper.
#include <sqlcipher/sqlite3.h>

#include <algorithm>

namespace FullDisk {

namespace {

struct Faults {
    int countdown = 0; // writes to go until the failing one; 0: none armed
    Mode mode = Mode::Once;
    bool full = false; // every write fails (UntilFreed, once hit)
    int writes = 0;
    int failures = 0;
} g;

// Only writes need room. Shrinking a file, syncing and reading do not, so
// they pass as they do on a real full disk; the engine's rollback after a
// failed write is itself writes, and fails as well while the disk is full.
bool failThisWrite()
{
    ++g.writes;
    if (!g.full && g.countdown > 0 && --g.countdown == 0)
        g.full = true;
    if (!g.full)
        return false;
    ++g.failures;
    if (g.mode == Mode::Once)
        g.full = false;
    return true;
}

// A file of this layer: its own header, the platform's file right after it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io[3]; // for platform files of method versions 1, 2 and 3

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->real;
}

const sqlite3_io_methods* m(sqlite3_file* f)
{
    return real(f)->pMethods;
}

int xClose(sqlite3_file* f)
{
    return m(f)->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset)
{
    return m(f)->xRead(real(f), buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset)
{
    if (failThisWrite())
        return SQLITE_FULL;
    return m(f)->xWrite(real(f), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return m(f)->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags)
{
    return m(f)->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return m(f)->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level)
{
    return m(f)->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level)
{
    return m(f)->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return m(f)->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return m(f)->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f)
{
    return m(f)->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f)
{
    return m(f)->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return m(f)->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return m(f)->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f)
{
    m(f)->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return m(f)->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return m(f)->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
{
    return m(f)->xUnfetch(real(f), offset, p);
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // The engine closes a file whose methods are set, even after a failed open.
    const sqlite3_io_methods* methods = file->real->pMethods;
    file->base.pMethods = methods ? &g_io[std::clamp(methods->iVersion, 1, 3) - 1] : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_real->xDelete(g_real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

} // namespace

void install()
{
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    for (int v = 1; v <= 3; ++v) {
        sqlite3_io_methods& io = g_io[v - 1];
        io = sqlite3_io_methods{};
        io.iVersion = v;
        io.xClose = xClose;
        io.xRead = xRead;
        io.xWrite = xWrite;
        io.xTruncate = xTruncate;
        io.xSync = xSync;
        io.xFileSize = xFileSize;
        io.xLock = xLock;
        io.xUnlock = xUnlock;
        io.xCheckReservedLock = xCheckReservedLock;
        io.xFileControl = xFileControl;
        io.xSectorSize = xSectorSize;
        io.xDeviceCharacteristics = xDeviceCharacteristics;
        if (v >= 2) {
            io.xShmMap = xShmMap;
            io.xShmLock = xShmLock;
            io.xShmBarrier = xShmBarrier;
            io.xShmUnmap = xShmUnmap;
        }
        if (v >= 3) {
            io.xFetch = xFetch;
            io.xUnfetch = xUnfetch;
        }
    }
    // The platform's own calls for everything that touches no file.
    g_vfs = *g_real;
    g_vfs.pNext = nullptr;
    g_vfs.zName = "vlm-fulldisk";
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    sqlite3_vfs_register(&g_vfs, 1);
}

void failAt(int nth, Mode mode)
{
    g = Faults{};
    g.countdown = nth;
    g.mode = mode;
}

void free()
{
    g.countdown = 0;
    g.full = false;
}

int writes()
{
    return g.writes;
}

int failures()
{
    return g.failures;
}

} // namespace FullDisk
