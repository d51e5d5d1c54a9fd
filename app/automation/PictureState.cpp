/*
 * Reports picture transfers, side links and held downloads as a run of JSON members, read from the
 * connection manager without changing it.
 */
#include "app/automation/PictureState.h"

#include "app/automation/JsonWriter.h"
#include "collab/ConnectionManager.h"

// The caller must have an object open and close it afterwards, since the keys are written straight
// into it.
void WritePictureState(JsonWriter& json, const ConnectionManager& connections)
{
    const PictureTransfers& pictures = connections.Pictures();
    json.Key("outgoingImages").Number(int64_t(pictures.OutgoingImageCount()));
    json.Key("transfers").BeginArray();
    for (const auto& transfer : pictures.Transfers()) {
        json.BeginObject();
        json.Key("transferId").Number(transfer.transferId);
        json.Key("direction").Number(transfer.direction);
        json.Key("bytes").Number(int64_t(transfer.bytesSoFar));
        json.Key("expected").Number(int64_t(transfer.expected));
        json.EndObject();
    }
    json.EndArray();
    json.Key("sideLinks").BeginArray();
    for (const auto& link : connections.Links()) {
        // Only side links are listed here. The state request's own "links" array does not filter,
        // so a side link appears in both.
        if (!link->IsSide())
            continue;
        json.BeginObject();
        json.Key("userId").Number(link->userId);
        json.Key("state").Number(link->state);
        json.Key("sent").Number(link->sent);
        json.EndObject();
    }
    json.EndArray();
    json.Key("downloading").Boolean(connections.Downloads().IsDownloading());
    json.Key("downloadsHeld").Number(int64_t(connections.Downloads().HeldCount()));
}
