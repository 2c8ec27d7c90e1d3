// Until the spoken words are loaded with the device objects: nothing to
// load or release.
#include "app/speech_buffers.h"

HRESULT LoadSpeechWords(IDirectSound8*) { return S_OK; }
void ReleaseSpeechWords() {}
