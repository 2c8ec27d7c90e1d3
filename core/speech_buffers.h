// The sound buffers of the 69 spoken words, built and released with the
// device objects, and the playing side of the word queue (the queue itself
// is core/speech.h).
#pragma once

#include "platform/dsound.h"

// 0, or E_FAIL when a word cannot be loaded; the words loaded so far stay
// until ReleaseSpeechWords.  Empties the queue: words queued before a
// rebuild are not spoken.
HRESULT LoadSpeechWords(IDirectSound8* directSound);
void ReleaseSpeechWords();

// Once per frame: starts the word at the queue's read position when none is
// sounding, or, once the started word has finished, moves on to the next
// one.  So each word takes the frame that starts it, its playing time and
// one more frame, and no two words ever overlap.
void PlayQueuedWords();

// What SayWord does before queuing "speechoff": every queued word is
// dropped except the word already started, which is let finish.
void CutSpeechQueue();
