#pragma once
// A timed gold mark on a card (known to callers as SolitairePlayingData::AttachScore).
// Nothing in normal play attaches one.

class SolitaireCardInfo;

class SolitaireAttachScore {
public:
    float Time = 0.0f;      // seconds since attached
    float Duration = 10.0f; // removed once Time reaches it
    SolitaireCardInfo* Card = nullptr;
};
