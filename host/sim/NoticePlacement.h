// Where the host puts its windows: the main frame on the screen, and the
// notice inside the frame's client area. Pictures of the notice have the
// notice's size.
#pragma once

constexpr int kFrameLeft = 40;
constexpr int kFrameTop = 40;
constexpr int kFrameWidth = 680;
constexpr int kFrameHeight = 520;

// From the top left corner of the frame's client area.
constexpr int kNoticeOffsetX = 20;
constexpr int kNoticeOffsetY = 20;
constexpr int kNoticeWidth = 600;
constexpr int kNoticeHeight = 400;
