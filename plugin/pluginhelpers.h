// The plug-in's lowest layer: strings, paths, values and rectangles (_hlp),
// files, folders and processes (_sys). Every helper guards its arguments: a
// null pointer, an empty path or a zero length where one is required throws
// EError -1715.
//
// The export folder is private to the user: it lies in $XDG_RUNTIME_DIR when
// that is a folder of the user's own that no one else may enter, otherwise
// in "<temp>/hdrtessaly-<uid>", created with permissions 0700. A folder that
// is a symbolic link, belongs to someone else or is open to others is
// refused. Only the plug-in's own files (*.ppm, *.pfm) are ever deleted.
//
// The application is started without a shell, with the file as its one
// argument, in a process of its own that the host does not have to wait for.
#pragma once

#include "plugin/hostinterface.h"
#include "plugin/plugintypes.h"

#include <cstdarg>
#include <string>
#include <vector>

namespace _hlp
{
// Formats into the buffer: at most capacity - 1 characters, always zero-terminated.
void StrPrintF(char* buffer, unsigned capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));
void StrPrintFV(char* buffer, unsigned capacity, const char* format, va_list values);
// Copies at most capacity - 1 characters, always zero-terminated.
void StrCopy(char* destination, unsigned capacity, const char* source);
unsigned StrGetLen(const char* text);
bool StrCmp(const char* a, const char* b);
const char* StrLChar(const char* text, char c);
bool CharIsWhiteSpace(char c);

template <typename T>
void MiscFill(T* array, unsigned count, T value)
{
    if (!array && count)
        throw eErrBadArgument;
    for (unsigned i = 0; i < count; ++i)
        array[i] = value;
}
template <typename T>
T MathMin(T a, T b)
{
    return a < b ? a : b;
}
template <typename T>
T MathMax(T a, T b)
{
    return a > b ? a : b;
}

VRect& CopyRect(VRect& target, const VRect& source);
VRect& SetRect(VRect& rect, int32_t left, int32_t right, int32_t top, int32_t bottom);

bool HasSeparator(const std::string& path);
std::string AddSeparator(const std::string& path);
std::string RemoveSeparator(const std::string& path);
std::string CreatePath(const std::string& folder, const std::string& name);
bool CharIsLegal(char c);
std::string RemoveIllegalChars(const std::string& text);
// Names (not paths) of the folder's entries that IsFile accepts, in the
// system's order; an empty or unreadable folder gives an empty list.
std::vector<std::string> GetFolderEntries(const std::string& folder);
}  // namespace _hlp

namespace _sys
{
// The user's private temporary folder (see the header comment).
bool GetTempFolder(std::string& path);
// True for an existing regular file, symbolic link, socket or FIFO.
bool IsFile(const std::string& path);
// True when the path, without a trailing "/", exists.
bool PathExists(const std::string& path);
// True when the path is a real folder (not a link) of this user that no one
// else may enter.
bool IsPrivateFolder(const std::string& path);
// Closes a real folder of this user (not a link) to others; false for a
// link, a file or someone else's folder.
bool MakePrivate(const std::string& path);
// Creates one folder with permissions 0700.
bool CreateFolder(const std::string& path);
// Removes the plug-in's own files (*.ppm, *.pfm) of the folder; subfolders
// and every other file stay; errors are ignored.
void CleanFolder(const std::string& folder);
// Opens write-only (with the create flag: created or emptied, permissions
// 0600, never through a symbolic link) or read-only, without blocking; false
// for anything but a regular file (a FIFO or a device under the name).
bool OpenFile(int32_t& file, const std::string& path, bool create, bool write);
bool WriteFile(int32_t file, const void* data, unsigned length);
bool ReadFile(int32_t file, void* buffer, unsigned length);
// -1 counts as closed; otherwise closes, sets -1 and reports the system's answer.
bool CloseFile(int32_t& file);
// Removes one file (used for a partial export).
bool RemoveFile(const std::string& path);

// The program to start: $HDR_TESSALY_PROGRAM when set (used as it is), else
// the program the application recorded in "plugin.ini" of its user data
// folder, else the program of this build, else "hdrtessaly3" on PATH.
std::string FindApplication();
// Starts the application on the file: 0, or -30901 when it could not be started.
int16_t StartApplication(const std::string& path);
}  // namespace _sys
