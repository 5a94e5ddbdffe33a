// Diagnostic lines on stderr carrying the source file, line, class and method.
#pragma once

#include <string_view>

namespace qub {

void trace(std::string_view file, int line, std::string_view cls, std::string_view method, std::string_view message);

// Traces are on by default. A program that feeds the readers huge numbers of odd inputs (a fuzz
// target) turns them off, since writing them would cost more than the reading itself.
void setTracing(bool on);

} // namespace qub

// QUB_TRACE("qub.rom.Rom", "fromBytes", "Unknown chunk type 9")
#define QUB_TRACE(cls, method, message) ::qub::trace(__FILE__, __LINE__, (cls), (method), (message))
