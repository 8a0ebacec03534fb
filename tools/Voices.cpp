// voices: the speech modes, as the program's mode list reads them from the enumerator.
#include "Commands.h"
#include "ToolFiles.h"

#include "text/CodePage.h"
#include "voices/ModeEnumerator.h"

#include <cstdio>
#include <cstring>

namespace tools {

int Voices(const Arguments&) {
    ComPtr<ITTSEnumA> modes;
    if (FAILED(voices::CreateModeEnumerator().As(modes))) {
        return Fail("Не удалось перечислить голоса");
    }
    TTSMODEINFOA record{};
    ULONG fetched = 0;
    int listed = 0;
    modes->Reset();
    while (SUCCEEDED(modes->Next(1, &record, &fetched)) && fetched == 1) {
        const std::string name(record.szModeName, strnlen(record.szModeName, TTSI_NAMELEN));
        std::printf("%s %s\n", FromWide(StringFromGUID(record.gModeID)).c_str(), name.c_str());
        ++listed;
    }
    if (listed == 0) {
        return Fail("Не найдено ни одного голоса: не установлены ни espeak-ng, ни flite");
    }
    return 0;
}

} // namespace tools
