#pragma once
// A file layer under the database engine that runs out of room on demand,
// the way the engine's own I/O-error tests do it: it wraps the platform's
// layer and fails the nth write from the moment it is armed with "database
// or disk is full", either once or, like a disk that stays full, that write
// and every later one until room is freed. The cipher encrypts pages above
// this layer, so the encrypted main database goes through it unchanged.
//
// install() makes it the default layer: every database opened afterwards
// (TestEnv::start() opens them) goes through it. Unarmed it only passes the
// calls on.

namespace FullDisk {

enum class Mode {
    Once,       // the nth write fails, the ones after it succeed
    UntilFreed, // the nth write and every later one fail until free()
};

// Makes the layer the default; call before the databases are opened.
void install();
// From now on the nth write (1: the next one) fails in the given mode; the
// counts start again.
void failAt(int nth, Mode mode);
// There is room again: no write fails any more (until the next failAt).
void free();
// Writes asked of the layer since the last failAt, failed ones included.
int writes();
// Writes that failed since the last failAt.
int failures();

} // namespace FullDisk
