#pragma once

class ConnectionManager;
class JsonWriter;

// The state's picture members: outgoing images, transfers {transferId, direction, bytes,
// expected}, side links {userId, state, sent} and the board messages a download holds.
void WritePictureState(JsonWriter& json, const ConnectionManager& connections);
