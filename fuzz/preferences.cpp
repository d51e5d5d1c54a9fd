// The preferences reader: a file's bytes read over a record, which then written out and read
// again must give the same record. Input: the file's bytes.
#include "app/PreferenceRecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The program reads over its own settings, whose spray radius and flow rate are always 1 to
    // 255.
    PreferenceRecord record;
    record.sprayRadius = 1;
    record.sprayFlow = 1;
    if (!DecodePreferences(data, size, record))
        return 0;
    std::vector<uint8_t> written = EncodePreferences(record);
    PreferenceRecord again;
    if (!DecodePreferences(written.data(), written.size(), again) || !(again == record))
        std::abort();
    return 0;
}
