// The one event of an audio channel: its sound ended or it was stopped.
#pragma once

namespace qub::audio {

enum class AudioEvent { ENDED };

} // namespace qub::audio
