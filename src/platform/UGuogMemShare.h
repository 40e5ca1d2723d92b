#pragma once
// The shared-memory blocks of the instant-parlay tool (their layouts: platform/GuogMemLayout.h)
// on POSIX shared memory. Main thread only.
//
// The program creates a block (open false): a new object of the block's size, mode 0600, made
// with exclusive create; a stale object of the same name (left by a program that ended without
// closing it) is removed once first. The tool opens the program's block (open true); it must
// belong to the same user and have the block's size. Closing unmaps the block, and removes the
// object when this process created it, so a block lives only while the program fills it and the
// tool reads it (a tool that still maps it keeps its view). Every block still open when the
// process ends is closed then.
//
// Object names carry the name of the program's window registry, which carries the user id and,
// for a second running copy of the program, its process id: the tool learns it from its
// environment (WindowRegistry::EnvName), so each copy of the program and its tools share blocks
// of their own.

#include <QString>
#include <cstdint>
#include <span>

// The object name of a block: "/" + name + "." + the registry's name.
QString GuogMemShareObjectName(const QString& name);

// Creates (open false) or opens (open true) the named block and maps it; the view replaces one
// stored for the name. False, with nothing stored, when the name is none of the six or the
// block cannot be made, opened or mapped.
bool CreateGuogMemShare(const QString& name, bool open);
// The stored views (empty when the block is not open).
std::span<uint8_t> GetTypeGuogMemShare();
std::span<uint8_t> GetKxGuogMemShare();
std::span<uint8_t> GetKxSfGuogMemShare();
std::span<uint8_t> GetKxBfGuogMemShare();
std::span<uint8_t> GetJcGuogMemShare();
std::span<uint8_t> GetR9GuogMemShare();
// The stored view of a block by name (empty for other names).
std::span<uint8_t> GetGuogMemShare(const QString& name);
// Unmaps the named block (and removes its object when this process created it); other names
// are ignored.
void CloseGuogMemShare(const QString& name);
