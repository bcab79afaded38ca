/// How the game's sound shares the speaker with other applications. Only some devices have it.
#pragma once

namespace engine {

class AudioSession {
public:
    virtual ~AudioSession() = default;

    /// Mixes with other applications' audio instead of silencing it.
    virtual void setAmbientMixMode() = 0;
    virtual bool isOtherAudioPlaying() const = 0;
};

}  // namespace engine
