// Runs a piece of code in a forked child and hands back what it returned with how far the child's
// peak resident memory rose meanwhile, so a test can bound what a reader holds while a regression that
// asks for gigabytes costs only the child. It works alike under AddressSanitizer, unlike an address
// space limit.
#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

namespace qubtest {

struct ChildRun {
    // What the code returned, or how the child ended when it did not return.
    std::string result;
    // Bytes by which the child's peak resident set grew while the code ran.
    std::int64_t peakGrowth = 0;
    // The same for its address space, which also counts what was allocated and never touched.
    std::int64_t peakVirtualGrowth = 0;
};

// A memory figure of this process from /proc/self/status ("VmHWM", "VmPeak", ...) in bytes, or -1.
inline std::int64_t memoryFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1)) * 1024;
    return -1;
}

// Hands free heap pages back and lowers the peak to what is resident now, so that neither pages the
// parent freed and the code reuses unseen nor a peak the parent reached before the fork hide growth.
inline bool resetPeakResident() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// `fn` reports through its result: a GoogleTest assertion inside it would be lost with the child.
inline ChildRun runInChild(const std::function<std::string()>& fn) {
    int fds[2];
    if (pipe(fds) != 0) return {"pipe failed"};
    const pid_t pid = fork();
    if (pid < 0) return {"fork failed"};
    if (pid == 0) {
        close(fds[0]);
        std::string result = "cannot measure the peak resident set";
        std::int64_t growth[2] = {0, 0};
        // The fork set the peak of the address space to its size then.
        const std::int64_t before[2] = {resetPeakResident() ? memoryFigure("VmHWM") : -1, memoryFigure("VmPeak")};
        if (before[0] >= 0 && before[1] >= 0) {
            try {
                result = fn();
            } catch (const std::exception& e) {
                result = std::string("exception: ") + e.what();
            }
            growth[0] = memoryFigure("VmHWM") - before[0];
            growth[1] = memoryFigure("VmPeak") - before[1];
        }
        const std::string message = std::string(reinterpret_cast<const char*>(growth), sizeof growth) + result;
        for (std::size_t done = 0; done < message.size();) {
            const ssize_t n = write(fds[1], message.data() + done, message.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // Leaves without the exit handlers, which belong to the parent's test run.
        _exit(0);
    }
    close(fds[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return {"child ended by signal " + std::to_string(WTERMSIG(status))};
    std::int64_t growth[2];
    if (message.size() < sizeof growth) return {"child ended without a result"};
    std::memcpy(growth, message.data(), sizeof growth);
    return {message.substr(sizeof growth), growth[0], growth[1]};
}

} // namespace qubtest
