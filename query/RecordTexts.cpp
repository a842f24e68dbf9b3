#include "query/RecordTexts.h"

namespace {

template <size_t N>
void EndWithin(char (&field)[N])
{
    field[N - 1] = '\0';
}

}   // namespace

void EndTextsWithinFields(UpdateRecord& record)
{
    EndWithin(record.szToolArg2);
    EndWithin(record.szToolArg3);
    EndWithin(record.szToolArg4);
    EndWithin(record.szToolArg5);
    EndWithin(record.szDisplayText);
    EndWithin(record.szAnswerField7);
    EndWithin(record.szUpgradeNotes);
    EndWithin(record.szUpgradePath);
    EndWithin(record.szToolArg9);
    EndWithin(record.szToolArg10);
    EndWithin(record.szToolArg11);
}
