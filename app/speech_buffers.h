// The sound buffers of the 69 spoken words, built and released with the
// device objects (the queue itself is app/speech.h).
#pragma once

#include "platform/dsound.h"

// 0, or E_FAIL when a word cannot be loaded; the words loaded so far stay
// until ReleaseSpeechWords.
HRESULT LoadSpeechWords(IDirectSound8* directSound);
void ReleaseSpeechWords();
