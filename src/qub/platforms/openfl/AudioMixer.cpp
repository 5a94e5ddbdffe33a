// Only this platform's buffers hold a stage sound; anything else is refused with a clear error.
#include "qub/platforms/openfl/AudioMixer.hpp"

#include "qub/Error.hpp"
#include "qub/platforms/openfl/AudioBuffer.hpp"
#include "qub/platforms/openfl/AudioChannel.hpp"

namespace qub::platforms::openfl {

std::shared_ptr<audio::AudioChannel> AudioMixer::createAudioChannel(std::shared_ptr<audio::IAudioBuffer> buffer,
                                                                    bool loop) {
    auto own = std::dynamic_pointer_cast<AudioBuffer>(buffer);
    if (!own) throw Error("Audio buffer was not made by the OpenFL platform");
    return std::make_shared<AudioChannel>(std::move(own), loop);
}

} // namespace qub::platforms::openfl
