#pragma once

#include <QByteArray>

/// Numbered timer channels, for one thread at a time. Reading a channel stops it; the readers take a negative number
/// for all channels. Ticks are reported in units of 2^20.

constexpr int TM_DefaultChannelCount = 64;

/// Zeroes all channels; a count above 0 also changes their number.
void TM_Init(int count);
void TM_ClearAll();

/// These do nothing for a channel that does not exist.
void TM_Clear(int channel);
/// TM_Begin starts from zero, TM_Next adds to what the channel holds.
void TM_Begin(int channel);
void TM_Next(int channel);
void TM_End(int channel);

/// All channels give their sum as a number, and a list as a text.
int TM_GetTicks(int channel);
QByteArray TM_GetTicksStr(int channel);
double TM_GetSeconds(int channel);
QByteArray TM_GetSecondsStr(int channel);
/// With up to three decimals; empty unless the channel exists.
QByteArray TM_GetPreciseTicksStr(int channel);
/// A line "number:seconds" for each channel that has been used.
QByteArray TM_AllSecondsStr();

/// About four significant digits.
QByteArray FormatSecondsText(double seconds);

/// Seconds per processor tick, measured on first use.
double TM_GetTickDuration();
/// Measures it, unless it is known and not `force`d.
void TM_InitBusyProcessorFrequency(bool force);
