#pragma once

class QApplication;

// Hints appear after `showDelayMs` and hide after `hideDelayMs`.
void InstallHintTiming(QApplication &app, int showDelayMs, int hideDelayMs);
