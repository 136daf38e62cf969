#include "tools/sample-project/sample_scores.h"

#include <array>
#include <string>

#include "tests/support/score_file_writer.h"
#include "tools/sample-project/sample_game.h"

namespace sample {

void WriteStartingScores(const std::filesystem::path& folder) {
    // Low enough that a first game that shoots an enemy down enters the table; names of the
    // three letters the table keeps.
    const std::array<testsupport::HighScoreEntry, 5> entries{{
        {1500, u"SKY"},
        {1000, u"ZAP"},
        {600, u"JET"},
        {300, u"ORB"},
        {50, u"SUN"},
    }};
    testsupport::HighScoreFile(entries).WriteToFile(folder, std::string(kGameName) + ".hst");
}

}  // namespace sample
