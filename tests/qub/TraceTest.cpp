// Trace lines, and that a program can silence them.
#include "qub/Trace.hpp"

#include <gtest/gtest.h>

// Each line carries the source, a dot, the method, a colon and the message. Stderr is captured so
// the test can show that setTracing(false) drops the second line and setTracing(true) brings
// output back.
TEST(Trace, NamesTheSourceAndCanBeSilenced) {
    testing::internal::CaptureStderr();
    QUB_TRACE("qub.Thing", "run", "first");
    qub::setTracing(false);
    QUB_TRACE("qub.Thing", "run", "second");
    qub::setTracing(true);
    QUB_TRACE("qub.Thing", "run", "third");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(": qub.Thing.run: first\n"), std::string::npos);
    EXPECT_EQ(err.find("second"), std::string::npos);
    EXPECT_NE(err.find(": qub.Thing.run: third\n"), std::string::npos);
}
