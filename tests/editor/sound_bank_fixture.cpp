/*
 * Writes a small sound bank file for tests, holding one beep sound and one cue whose id and name
 * the caller chooses.
 */
#include "tests/editor/sound_bank_fixture.h"

#include "tests/support/sound_bank_writer.h"

namespace zovk::test {

void WriteOneCueBank(const std::filesystem::path& folder, const std::string& fileName, int32_t cueId,
                     const std::u16string& cueName) {
    testsupport::SoundBankFile({testsupport::SoundOf(0, u"Beep", u"beep.wav")},
                               {testsupport::CueRecord{cueId, cueName, {{0, 1.0f, 0.0f}}, 0, 0.5f}})
        .WriteToFile(folder, fileName);
}

}  // namespace zovk::test
