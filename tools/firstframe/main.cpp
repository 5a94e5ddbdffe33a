// The program's own start-up, ended right after the first frame it presents: prints that moment on the steady
// clock (nanoseconds, the clock every process shares) so a benchmark can time process start to first frame.
#include "ApplicationMain.hpp"
#include "stage/SdlDriver.hpp"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

class FirstFrameDriver : public stage::SdlDriver {
  public:
    void present(const stage::Stage& stage) override {
        SdlDriver::present(stage);
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        exit(0);
    }
};

} // namespace

int main(int argc, char** argv) {
    return ApplicationMain::entry([&] {
        ApplicationMain::Host host;
        host.driver = std::make_unique<FirstFrameDriver>();
        for (int i = 1; i < argc; ++i) host.arguments.emplace_back(argv[i]);
        return ApplicationMain::main(std::move(host));
    });
}
