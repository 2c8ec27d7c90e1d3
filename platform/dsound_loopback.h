// Inside the sound layer: a switch for its own tests only.  The loopback
// device renders mono by default, as the primary buffer's format asks; a
// stereo loopback device checks the path a stereo sound card takes, where
// mono samples are sent straight to both speakers.
#pragma once

// 1 (default) or 2 channels for loopback devices created from now on.  With
// 2, RenderSoundMix returns interleaved left/right samples, frames * 2.
void SelectLoopbackChannels(int channels);
