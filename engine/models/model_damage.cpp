/*
 * Writes a model fault to the damage log, naming a line only above 0.
 */
#include "engine/models/model_damage.h"

#include "basics/data/damage_log.h"

void ReportModelDamage(std::u16string_view path, const ModelDamage& damage) {
    CDamageLog log(path);
    if (damage.line > 0) log.NameRecord("line", damage.line);
    log.Report(damage.byte, damage.what);
}
