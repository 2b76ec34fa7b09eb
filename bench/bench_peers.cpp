// The engine's blur, median, sharpen and bilateral operators beside the same
// operations of the open-source peers installed from Debian (libvips-tools,
// gmic, imagemagick), on the seeded 24 MP RGB16 picture, with the ratios
// (ours / peer; below 1 means faster here). Not a Google Benchmark table:
// the peers are whole programs, so each is timed as a command and the time
// of the same tool loading and saving the picture without the operation is
// taken off ("net"). A tool that is missing is left out of the table.
// G'MIC also times the operation alone inside one command (`-tic <op>
// -toc`, read from its log): the "G'MIC tic/toc" column, the figure to
// compare with, since its whole commands vary more than the blur takes.
//
//   bench_peers [--rounds N] [--threads T] [--only TEXT]
//
// --only keeps the operations whose name contains TEXT (say "GaussSmooth").
// Rounds are interleaved (every operation of every tool once per round) and
// the medians are printed, so a busy machine shifts every column alike. The
// peers get T threads too (VIPS_CONCURRENCY, OMP_NUM_THREADS,
// MAGICK_THREAD_LIMIT); the commands are argument lists, never a shell line.
#include "bench/bench_support.h"
#include "engine/RV_engine.h"
#include "platform/largepages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The first of `names` found as an executable in PATH, or "".
std::string findProgram(std::initializer_list<const char*> names)
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (const char* name : names)
    {
        size_t begin = 0;
        while (begin <= dirs.size())
        {
            size_t end = dirs.find(':', begin);
            if (end == std::string::npos)
                end = dirs.size();
            const std::string candidate = dirs.substr(begin, end - begin) + "/" + name;
            if (end > begin && access(candidate.c_str(), X_OK) == 0)
                return candidate;
            begin = end + 1;
        }
    }
    return {};
}

// Runs `args` (args[0] the program's path) with its standard output thrown
// away and its standard error written to `errorPath`; false when it could
// not start or failed.
bool runCommand(const std::vector<std::string>& args, const std::string& errorPath = "/dev/null")
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Milliseconds until `args` ended (output thrown away), or -1 when it could
// not start or failed.
double timeCommand(const std::vector<std::string>& args)
{
    const Clock::time_point start = Clock::now();
    return runCommand(args) ? millisecondsSince(start) : -1.0;
}

// The milliseconds of the last "Elapsed time" line G'MIC's `toc` wrote to
// `logPath` ("... Elapsed time: 0.129 s" or "... 129 ms"), or -1.
double elapsedFromLog(const std::string& logPath)
{
    FILE* f = std::fopen(logPath.c_str(), "rb");
    if (!f)
        return -1.0;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    const size_t at = text.rfind("lapsed time");
    if (at == std::string::npos)
        return -1.0;
    size_t i = at;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9'))
        ++i;
    if (i == text.size())
        return -1.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str() + i, &end);
    while (*end == ' ')
        ++end;
    return end[0] == 'm' && end[1] == 's' ? value : value * 1000.0;
}

// The picture as a binary 16-bit PPM (big-endian samples).
bool writePpm16(const std::string& path, const std::vector<uint16_t>& image, int width, int height)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n65535\n", width, height);
    std::vector<uint8_t> row((size_t)width * 6);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y)
    {
        const uint16_t* s = image.data() + (size_t)y * width * 3;
        for (size_t i = 0; i < (size_t)width * 3; ++i)
        {
            row[2 * i] = (uint8_t)(s[i] >> 8);
            row[2 * i + 1] = (uint8_t)(s[i] & 0xff);
        }
        ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    return std::fclose(f) == 0 && ok;
}

// One operation: the engine's kernel with its slot values, and each peer's
// arguments between input and output (empty: the peer has no such operation).
struct Operation
{
    const char* name;
    const RV_OpDescriptor* descriptor;
    std::vector<std::string> vips;   // vips <op> in out <args...>
    std::vector<std::string> gmic;   // gmic in <args...> -o out
    std::vector<std::string> magick; // convert in <args...> out
};

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> ops = {
        {"Gaussian blur, sigma 3 (GaussSmooth)", &RV_GaussSmoothDescriptor, {"gaussblur", "3"}, {"-blur", "3"},
         {"-gaussian-blur", "0x3"}},
        {"median 3 x 3 (DeNoiseMedian)", &RV_DeNoiseMedianDescriptor, {"rank", "3", "3", "4"}, {"-median", "3"},
         {"-statistic", "median", "3x3"}},
        {"sharpen (Sharpen)", &RV_SharpenDescriptor, {"sharpen"}, {"-sharpen", "50"}, {"-unsharp", "0x1"}},
        {"bilateral (ImageSmooth)", &RV_ImageSmoothDescriptor, {}, {"-bilateral", "3,5%"}, {}},
    };
    return ops;
}

// The block as the kernel manager completes it (as bench_operators does).
RV_Params blockFor(const RV_OpDescriptor& descriptor, int width, int height)
{
    RV_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = RV_UI_GetKernelExponent();
    RV_OpApplyDefaults(descriptor, &p);
    const float unit = RV_UI_GetCalculationQuality();
    p.unit_kernel_multiplier = unit;
    p.cpu_loopstep_mulitplier =
        RV_UI_getSpecificKernelMultiplier(descriptor.kernel) * RV_UI_GetKernelSampleRate() * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.width = width;
    p.height = height;
    const int rows = (int)((float)RV_UI_getKernelSize(descriptor.kernel, &p) * unit);
    RV_setKernelSuperquadricTable(rows < 1 ? 1 : rows, &p);
    return p;
}

struct Tool
{
    const char* name;
    std::string program;
    std::string input, output;  // files in its own format
    // G'MIC's command timing `op` alone inside the program (tic ... toc),
    // without loading and saving.
    std::vector<std::string> timedInside(const std::vector<std::string>& op) const
    {
        std::vector<std::string> args{program, input, "-tic"};
        args.insert(args.end(), op.begin(), op.end());
        args.insert(args.end(), {"-toc", "-o", output});
        return args;
    }
    // The command for `op` (empty op: load and save only).
    std::vector<std::string> command(const std::vector<std::string>& op, bool copy) const
    {
        std::vector<std::string> args{program};
        if (std::strcmp(name, "libvips") == 0)
        {
            args.push_back(copy ? "copy" : op[0]);
            args.push_back(input);
            args.push_back(output);
            if (!copy)
                args.insert(args.end(), op.begin() + 1, op.end());
        }
        else if (std::strcmp(name, "G'MIC") == 0)
        {
            args.push_back(input);
            if (!copy)
                args.insert(args.end(), op.begin(), op.end());
            args.push_back("-o");
            args.push_back(output);
        }
        else
        {
            args.push_back(input);
            if (!copy)
                args.insert(args.end(), op.begin(), op.end());
            args.push_back(output);
        }
        return args;
    }
};
}  // namespace

int main(int argc, char** argv)
{
    // Our side allocates as the program does; the peers started from here
    // inherit the same allocator setting.
    Platform::UseLargePagesForAllocations(argv);
    int rounds = 5;
    const char* only = "";
    int threads = hdrbench::threadsFor(0);
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--threads") == 0)
            threads = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    }
    const std::string t = std::to_string(threads);
    setenv("VIPS_CONCURRENCY", t.c_str(), 1);
    setenv("OMP_NUM_THREADS", t.c_str(), 1);
    setenv("MAGICK_THREAD_LIMIT", t.c_str(), 1);

    const int width = hdrbench::kWidth, height = hdrbench::kHeight;
    const std::vector<uint16_t>& picture = hdrbench::image24MP();
    char folderTemplate[] = "/tmp/bench_peers_XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder)
    {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string dir = folder;
    const std::string ppm = dir + "/in.ppm";
    if (!writePpm16(ppm, picture, width, height))
    {
        std::fprintf(stderr, "could not write %s\n", ppm.c_str());
        return 1;
    }

    // Each tool reads and writes its own fastest format, made once from the PPM.
    std::vector<Tool> tools;
    if (std::string vips = findProgram({"vips"}); !vips.empty())
    {
        Tool tool{"libvips", vips, dir + "/in.v", dir + "/out.v"};
        if (timeCommand({vips, "copy", ppm, tool.input}) >= 0)
            tools.push_back(tool);
    }
    if (std::string gmic = findProgram({"gmic"}); !gmic.empty())
    {
        Tool tool{"G'MIC", gmic, dir + "/in.cimg", dir + "/out.cimg"};
        if (timeCommand({gmic, ppm, "-o", tool.input}) >= 0)
            tools.push_back(tool);
    }
    if (std::string im = findProgram({"convert-im6.q16", "magick", "convert"}); !im.empty())
        tools.push_back(Tool{"ImageMagick", im, dir + "/in.miff", dir + "/out.miff"});
    if (!tools.empty() && std::strcmp(tools.back().name, "ImageMagick") == 0 &&
        timeCommand({tools.back().program, ppm, tools.back().input}) < 0)
        tools.pop_back();

    RV_UI_Init("", threads);
    RV_UI_SetIdealThreadCount(threads);
    const std::vector<Operation>& ops = operations();
    std::vector<double> oursTimes[8];
    std::vector<double> peerTimes[8][3], copyTimes[3], gmicInside[8];
    const std::string gmicLog = dir + "/gmic.log";
    std::vector<uint16_t> image;
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t o = 0; o < ops.size(); ++o)
        {
            if (!std::strstr(ops[o].name, only))
                continue;
            image = picture;
            RV_Params params = blockFor(*ops[o].descriptor, width, height);
            const Clock::time_point start = Clock::now();
            const int result = RV_UI_executeKernel(ops[o].descriptor->kernel, width, height, image.data(),
                                                   image.data(), 6, 6, &params, -1, 0.0f, 1.0f);
            const double ms = millisecondsSince(start);
            if (result == RV_OK)
                oursTimes[o].push_back(ms);
            for (size_t k = 0; k < tools.size(); ++k)
            {
                const std::vector<std::string>& args =
                    k < tools.size() && std::strcmp(tools[k].name, "libvips") == 0 ? ops[o].vips
                    : std::strcmp(tools[k].name, "G'MIC") == 0                      ? ops[o].gmic
                                                                                    : ops[o].magick;
                if (args.empty())
                    continue;
                const double peer = timeCommand(tools[k].command(args, false));
                if (peer >= 0)
                    peerTimes[o][k].push_back(peer);
                if (std::strcmp(tools[k].name, "G'MIC") == 0 && runCommand(tools[k].timedInside(args), gmicLog))
                {
                    const double inside = elapsedFromLog(gmicLog);
                    if (inside >= 0)
                        gmicInside[o].push_back(inside);
                }
            }
        }
        for (size_t k = 0; k < tools.size(); ++k)
        {
            const double copy = timeCommand(tools[k].command({}, true));
            if (copy >= 0)
                copyTimes[k].push_back(copy);
        }
    }

    std::printf("24 MP RGB16, %d threads, %d interleaved rounds, medians in ms; net = command - load/save only\n",
                threads, rounds);
    for (size_t k = 0; k < tools.size(); ++k)
        std::printf("  %-12s %s (load and save only: %.0f ms)\n", tools[k].name, tools[k].program.c_str(),
                    median(copyTimes[k]));
    std::printf("%-40s %10s", "operation", "ours");
    for (const Tool& tool : tools)
        std::printf(" %14s %8s", (std::string(tool.name) + " net").c_str(), "ratio");
    std::printf(" %14s %8s\n", "G'MIC tic/toc", "ratio");
    for (size_t o = 0; o < ops.size(); ++o)
    {
        if (!std::strstr(ops[o].name, only))
            continue;
        const double ours = median(oursTimes[o]);
        std::printf("%-40s %10.0f", ops[o].name, ours);
        for (size_t k = 0; k < tools.size(); ++k)
        {
            if (peerTimes[o][k].empty())
            {
                std::printf(" %14s %8s", "-", "-");
                continue;
            }
            const double net = std::max(1.0, median(peerTimes[o][k]) - median(copyTimes[k]));
            std::printf(" %14.0f %8.2f", net, ours / net);
        }
        // G'MIC's own timing of the operation alone: the exact figure, as its
        // whole command varies by more than the operation takes.
        if (gmicInside[o].empty())
            std::printf(" %14s %8s\n", "-", "-");
        else
            std::printf(" %14.0f %8.2f\n", median(gmicInside[o]), ours / std::max(1.0, median(gmicInside[o])));
    }
    for (const char* name : {"in.ppm", "in.v", "out.v", "in.cimg", "out.cimg", "in.miff", "out.miff", "gmic.log"})
        std::remove((dir + "/" + name).c_str());
    rmdir(folder);
    return 0;
}
