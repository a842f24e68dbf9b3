// What the update record's iVersionState says the notice offers. The host
// supplies the number; the module itself only ever stores the trading-hours
// value, and writes it to the client's state file as well.
#pragma once

#include <cstdint>

enum class VersionState {
    TradingHours,       // -2: no upgrading while the market is open
    ServerNotRunning,   // any other negative value
    UpToDate,           // 0
    UpgradeOffered,     // 1, and any other positive value
    TooOld,             // 2: a full installation is needed
};

constexpr int32_t kVersionStateTradingHours = -2;
// The same value as the state file's text.
constexpr const char* kVersionStateTradingHoursText = "-2";
constexpr int32_t kVersionStateUpToDate = 0;
constexpr int32_t kVersionStateOffered = 1;
constexpr int32_t kVersionStateTooOld = 2;

constexpr VersionState ClassifyVersionState(int32_t iVersionState)
{
    if (iVersionState == kVersionStateTradingHours)
        return VersionState::TradingHours;
    if (iVersionState < 0)
        return VersionState::ServerNotRunning;
    if (iVersionState == kVersionStateUpToDate)
        return VersionState::UpToDate;
    if (iVersionState == kVersionStateTooOld)
        return VersionState::TooOld;
    return VersionState::UpgradeOffered;
}

// The client's configuration file in which the notice leaves the trading-hours
// state, relative to the client's current directory, for the client's other
// parts to read.
constexpr const char* kVersionStateFile = ".\\Config\\Common\\AutoUpGrade.ini";
constexpr const char* kVersionStateSection = "Upgrade";
constexpr const char* kVersionStateKey = "iVerSionState";
