// The platform back end as the engine sees it: it drives the engine's frames and input and makes
// the frame buffer, sounds, mixers and storage the engine asks for.
#pragma once

#include <memory>
#include <string>

namespace qub {
class QUB;
class Palette;
namespace audio {
class IAudioBuffer;
class IAudioMixer;
class IAudioStream;
} // namespace audio
namespace display {
class FrameBuffer;
}
namespace storage {
class IStorage;
}
} // namespace qub

namespace qub::platforms {

class IPlatform {
  public:
    virtual ~IPlatform() = default;

    // Shown by the developer console's about command.
    std::string name;

    // Called once by the engine's constructor, after the devices exist and before the frame buffer does.
    // The engine outlives the platform's use of it.
    virtual void connect(QUB& qub) = 0;
    virtual std::shared_ptr<audio::IAudioBuffer> createAudioBuffer(audio::IAudioStream& stream) = 0;
    virtual std::shared_ptr<audio::IAudioMixer> createAudioMixer() = 0;
    virtual std::shared_ptr<display::FrameBuffer> createFrameBuffer(int width, int height, const Palette& palette) = 0;
    // May give null: nothing requires storage.
    virtual std::shared_ptr<storage::IStorage> createStorage() = 0;
    // The platform's clock in whole milliseconds since start; the engine measures frame times with it.
    [[nodiscard]] virtual int getTimer() const = 0;
};

} // namespace qub::platforms
