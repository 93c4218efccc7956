#pragma once
// Finishing touches every synthesized clip gets before the game hears it:
// click-free edges, seamless loop points and a consistent level.
#include <cstddef>
#include <vector>

namespace audio::mix {

// Scales so that the loudest sample sits at `peak` (silence stays silence).
void normalize(std::vector<float>& samples, float peak);
// Short fades so a clip never starts or stops on a jump.
void fadeIn(std::vector<float>& samples, int channels, double seconds);
void fadeOut(std::vector<float>& samples, int channels, double seconds);
// Gentle saturation: keeps hits punchy and peaks rounded instead of clipped.
void softClip(std::vector<float>& samples, float drive);

// Turns a rendering of loopFrames + fadeFrames frames into a loop of exactly
// loopFrames: the overhang is cross-faded into the start, so the last frame
// flows into the first as if the recording had simply gone on. Equal-power
// curves suit noise-like material, whose two halves are uncorrelated.
std::vector<float> crossfadeLoop(const std::vector<float>& rendered, int channels,
                                 std::size_t loopFrames, std::size_t fadeFrames);

// Adds a mono voice into an interleaved buffer at a frame offset, wrapping
// past the end back to the start: a note that rings over the loop point of
// a piece of music carries on at its beginning, so the loop has no seam.
void addWrapped(std::vector<float>& buffer, int channels, std::size_t startFrame,
                const std::vector<float>& voice, float gainLeft, float gainRight);

}  // namespace audio::mix
