/*
 * Wraps the C library and POSIX calls for text, paths, files and processes, mostly reporting
 * failure as false or a result code and throwing only for bad arguments. The folder functions
 * build on each other: GetTempFolder relies on IsPrivateFolder and MakePrivate, and CleanFolder on
 * GetFolderEntries, which filters through IsFile. StartApplication takes its program from
 * FindApplication, which reads the ini files. Nothing is cached here, so each call looks at the
 * environment and the disk afresh.
 */
#include "plugin/pluginhelpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace
{
const char* const pcLEGAL = "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ0123456789+-()_";
const char* const pcPROGRAM_VARIABLE = "HDR_TESSALY_PROGRAM";
const char* const pcPROGRAM_NAME = "hdrtessaly3";

void Guard(bool ok)
{
    if (!ok)
        throw eErrBadArgument;
}

bool EndsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// stat follows links, so a link to a program is accepted. The regular-file test is needed because
// folders usually carry the execute bit too.
bool IsExecutable(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// "ApplicationPath" of an ini file the application writes at every start;
// empty when the file or the key is missing.
std::string ApplicationPathFromIni(const std::string& ini)
{
    std::ifstream in(ini);
    std::string line;
    int lines = 0;
    // The count stops a huge or wrong file from being read to its end: the 1000th line makes the
    // test 1000 < 1000, so at most 999 lines are examined.
    while (std::getline(in, line) && ++lines < 1000)
    {
        static const char key[] = "ApplicationPath=";
        if (line.compare(0, sizeof(key) - 1, key) != 0)
            continue;
        std::string value = line.substr(sizeof(key) - 1);
        // getline leaves the carriage return of a CRLF file in place. It has to go before the
        // quote test, which would otherwise see it as the last character and keep the quotes.
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The first matching line decides, even when its value is empty.
        return value;
    }
    return {};
}
}  // namespace

// ---------------------------------------------------------------- strings

void _hlp::StrPrintFV(char* buffer, unsigned capacity, const char* format, va_list values)
{
    Guard(buffer && capacity && format);
    std::vsnprintf(buffer, capacity, format, values);
    buffer[capacity - 1] = 0;
}

void _hlp::StrPrintF(char* buffer, unsigned capacity, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    // Guard inside StrPrintFV may throw, and va_end has to run on that way out as well.
    try
    {
        StrPrintFV(buffer, capacity, format, values);
    }
    catch (...)
    {
        va_end(values);
        throw;
    }
    va_end(values);
}

void _hlp::StrCopy(char* destination, unsigned capacity, const char* source)
{
    Guard(destination && capacity && source);
    unsigned i = 0;
    // Testing i + 1 keeps one place for the zero: with capacity 4, "abcdef" is cut to "abc" and
    // the zero lands at index 3.
    for (; i + 1 < capacity && source[i]; ++i)
        destination[i] = source[i];
    destination[i] = 0;
}

unsigned _hlp::StrGetLen(const char* text)
{
    Guard(text);
    return (unsigned)std::strlen(text);
}

bool _hlp::StrCmp(const char* a, const char* b)
{
    Guard(a && b);
    return std::strcmp(a, b) == 0;
}

const char* _hlp::StrLChar(const char* text, char c)
{
    Guard(text);
    // strchr also matches the terminating zero, so searching for 0 gives a pointer to the end of
    // the text, not null.
    return std::strchr(text, c);
}

bool _hlp::CharIsWhiteSpace(char c)
{
    return c == ' ' || c == '\t';
}

VRect& _hlp::CopyRect(VRect& target, const VRect& source)
{
    target = source;
    return target;
}

VRect& _hlp::SetRect(VRect& rect, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    rect.left = left;
    rect.right = right;
    rect.top = top;
    rect.bottom = bottom;
    return rect;
}

// ---------------------------------------------------------------- paths

bool _hlp::HasSeparator(const std::string& path)
{
    return !path.empty() && path.back() == '/';
}

std::string _hlp::AddSeparator(const std::string& path)
{
    // An empty path stays empty, so CreatePath("", "x") gives the relative "x" and not "/x" in the
    // root folder.
    return path.empty() || HasSeparator(path) ? path : path + '/';
}

std::string _hlp::RemoveSeparator(const std::string& path)
{
    // Takes off a single slash: "a//" becomes "a/", and "/" becomes empty, which the callers here
    // treat as no path.
    return HasSeparator(path) ? path.substr(0, path.size() - 1) : path;
}

std::string _hlp::CreatePath(const std::string& folder, const std::string& name)
{
    return AddSeparator(folder) + name;
}

bool _hlp::CharIsLegal(char c)
{
    // Zero is excluded by hand because strchr would find it at the end of the list and call it
    // legal.
    return c != 0 && std::strchr(pcLEGAL, c) != nullptr;
}

std::string _hlp::RemoveIllegalChars(const std::string& text)
{
    std::string out = text;
    // Works byte by byte and keeps the length, so a two-byte UTF-8 letter turns into two
    // underscores.
    for (char& c : out)
        if (!CharIsLegal(c))
            c = '_';
    return out;
}

std::vector<std::string> _hlp::GetFolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (_sys::IsFile(CreatePath(folder, name)))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// ---------------------------------------------------------------- files and folders

bool _sys::IsPrivateFolder(const std::string& path)
{
    struct stat st;
    // With a trailing slash lstat would follow a link to its folder, so the slash is removed first
    // to let the link itself be seen and refused.
    if (path.empty() || ::lstat(_hlp::RemoveSeparator(path).c_str(), &st) != 0)
        return false;
    // The mask 077 covers all group and other bits: mode 0700 passes, while 0750 leaves 050 and
    // fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool _sys::MakePrivate(const std::string& path)
{
    struct stat st;
    const std::string bare = _hlp::RemoveSeparator(path);
    if (bare.empty() || ::lstat(bare.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // chmod follows links, which is why the type and the owner are tested before it; it is skipped
    // when the folder is already closed to others.
    return (st.st_mode & 077) == 0 || ::chmod(bare.c_str(), 0700) == 0;
}

bool _sys::GetTempFolder(std::string& path)
{
    path.clear();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
    {
        // The runtime folder is only tested, never changed. If it is relative, open to others or
        // owned by another user, the search falls through to the temporary folder.
        if (runtime[0] == '/' && IsPrivateFolder(runtime))
        {
            path = runtime;
            return true;
        }
    }
    const char* temp = std::getenv("TMPDIR");
    std::string base = temp && temp[0] == '/' ? temp : "/tmp";
    const std::string own = _hlp::CreatePath(base, "hdrtessaly-" + std::to_string(::getuid()));
    // EEXIST is tolerated because another process may create the folder between the test and
    // mkdir; MakePrivate then judges whatever is there.
    if (!PathExists(own) && ::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // Someone else's folder or a link is not used; our own is closed to others.
    if (!MakePrivate(own))
        return false;
    path = own;
    return true;
}

bool _sys::IsFile(const std::string& path)
{
    struct stat st;
    // lstat looks at the link itself, so a link whose target is gone still counts as an entry and
    // CleanFolder can remove it.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISFIFO(st.st_mode);
}

bool _sys::PathExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::lstat(_hlp::RemoveSeparator(path).c_str(), &st) == 0;
}

bool _sys::CreateFolder(const std::string& path)
{
    Guard(!path.empty());
    return ::mkdir(path.c_str(), 0700) == 0;
}

void _sys::CleanFolder(const std::string& folder)
{
    Guard(!folder.empty());
    // The list of names is complete before the first unlink, so deleting does not disturb a
    // running directory scan.
    for (const std::string& name : _hlp::GetFolderEntries(folder))
    {
        const std::string path = _hlp::CreatePath(folder, name);
        struct stat st;
        // Only our own export files: regular files (or stray links, whose
        // removal touches nothing they point to) named *.ppm or *.pfm.
        if ((EndsWith(name, ".ppm") || EndsWith(name, ".pfm")) && ::lstat(path.c_str(), &st) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlink(path.c_str());
    }
}

bool _sys::OpenFile(int32_t& file, const std::string& path, bool create, bool write)
{
    Guard(!path.empty());
    // Without blocking: a FIFO or a device under the name would otherwise
    // hold the host in open() until someone else takes the other end.
    int flags = (write ? O_WRONLY : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // O_TRUNC empties an existing file, so no tail of a longer earlier one remains; the mode 0600
    // below takes effect only when the file is created.
    if (create)
        flags |= O_CREAT | O_TRUNC;
    file = ::open(path.c_str(), flags, 0600);
    if (file < 0)
        return false;
    // Only a regular file is ours to write or read.
    struct stat st;
    // Asks the open descriptor rather than the path, so the file tested is the one that will be
    // used even if the name is replaced meanwhile.
    if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(file);
        file = -1;
        return false;
    }
    // Non-blocking mode served the open alone and is taken off for the reads and writes that
    // follow; a failure to do so is ignored.
    const int status = ::fcntl(file, F_GETFL);
    if (status != -1)
        ::fcntl(file, F_SETFL, status & ~O_NONBLOCK);
    return true;
}

bool _sys::WriteFile(int32_t file, const void* data, unsigned length)
{
    Guard(data && length);
    const ssize_t written = ::write(file, data, length);
    // A partial write counts as a failure: 100 bytes written of 4096 gives false, and so does the
    // -1 of an error.
    return written == (ssize_t)length;
}

bool _sys::ReadFile(int32_t file, void* buffer, unsigned length)
{
    Guard(buffer && length);
    const ssize_t read = ::read(file, buffer, length);
    return read == (ssize_t)length;
}

bool _sys::CloseFile(int32_t& file)
{
    if (file == -1)
        return true;
    const bool ok = ::close(file) == 0;
    // Set even when close reports an error, so a later clean-up does not close a descriptor number
    // that may since belong to something else.
    file = -1;
    return ok;
}

bool _sys::RemoveFile(const std::string& path)
{
    Guard(!path.empty());
    return ::unlink(path.c_str()) == 0;
}

// ---------------------------------------------------------------- the application

std::string _sys::FindApplication()
{
    if (const char* program = std::getenv(pcPROGRAM_VARIABLE))
        return program;  // set by the user or a test: used as it is, right or wrong
    // The application records its folder at every start.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    {
        std::vector<std::string> inis;
        const char* data = std::getenv("XDG_DATA_HOME");
        const std::string dataHome = data && data[0] == '/' ? data : _hlp::CreatePath(home, ".local/share");
        inis.push_back(_hlp::CreatePath(dataHome, "HDR Tessaly 3/plugin.ini"));
        inis.push_back(_hlp::CreatePath(home, "HDR Tessaly 3/plugin.ini"));
        // The data folder's file is tried first. An entry that no longer leads to an executable
        // program is passed over and the next one is tried.
        for (const std::string& ini : inis)
        {
            const std::string folder = ApplicationPathFromIni(ini);
            const std::string program = _hlp::CreatePath(folder, pcPROGRAM_NAME);
            // Without the test for a leading slash, a missing key would leave the bare program
            // name, which would be looked up in the host's current folder.
            if (!folder.empty() && folder[0] == '/' && IsExecutable(program))
                return program;
        }
    }
#ifdef HDR_PLUGIN_BUILD_PROGRAM
    if (IsExecutable(HDR_PLUGIN_BUILD_PROGRAM))
        return HDR_PLUGIN_BUILD_PROGRAM;
#endif
    // The bare name has no slash, which makes StartApplication search PATH for it.
    return pcPROGRAM_NAME;
}

int16_t _sys::StartApplication(const std::string& path)
{
    Guard(!path.empty());
    const std::string program = FindApplication();
    // Prepared before the fork: the child only spawns and leaves.
    std::vector<char> programText(program.begin(), program.end());
    // The argument array takes writable, zero-terminated text, so both strings are copied into
    // vectors that outlive the spawn.
    programText.push_back(0);
    std::vector<char> pathText(path.begin(), path.end());
    pathText.push_back(0);
    char* argv[] = {programText.data(), pathText.data(), nullptr};
    const bool searchPath = program.find('/') == std::string::npos;

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return PluginResult::iNOT_STARTED;
    // The application gets its own session, so it is detached from the host's terminal and process
    // group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    // An intermediate process spawns the application and leaves at once, so
    // the application belongs to no one's children and the host never has
    // to reap it; its exit status says whether the spawn worked.
    const pid_t child = ::fork();
    if (child == 0)
    {
        pid_t application = 0;
        // Both spawn calls return the error number directly, 0 for success. The child leaves
        // through _exit so that exit handlers and stdio buffers copied from the host do not run or
        // get flushed a second time.
        const int rc = searchPath ? posix_spawnp(&application, argv[0], nullptr, &attributes, argv, environ)
                                  : posix_spawn(&application, argv[0], nullptr, &attributes, argv, environ);
        ::_exit(rc == 0 ? 0 : 127);
    }
    posix_spawnattr_destroy(&attributes);
    if (child < 0)
        return PluginResult::iNOT_STARTED;
    int status = 0;
    // Waiting reaps the intermediate process and is repeated when a signal interrupts it; it does
    // not last as long as the application runs.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return PluginResult::iNOT_STARTED;
    // An intermediate process killed by a signal has no exit status, so it too counts as not
    // started.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? PluginResult::iNO_ERROR : PluginResult::iNOT_STARTED;
}
