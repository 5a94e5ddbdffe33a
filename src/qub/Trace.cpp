#include "qub/Trace.hpp"

#include <atomic>
#include <cstdio>
#include <string>

namespace qub {

namespace {
std::atomic<bool> tracing{true};
}

void setTracing(bool on) { tracing.store(on, std::memory_order_relaxed); }

void trace(std::string_view file, int line, std::string_view cls, std::string_view method, std::string_view message) {
    if (!tracing.load(std::memory_order_relaxed)) return;
    // Paths are shown from the source root, as a developer would open them.
    if (const auto at = file.rfind("src/"); at != std::string_view::npos) file.remove_prefix(at);
    std::string out;
    out.append(file).append(":").append(std::to_string(line)).append(": ");
    out.append(cls).append(".").append(method).append(": ").append(message).append("\n");
    std::fputs(out.c_str(), stderr);
}

} // namespace qub
