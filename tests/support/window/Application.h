#pragma once
// The test process's application and its event loop, run while a test waits.
#include <functional>

namespace korvel::test {

// The one application object of the test process (created on first use), with the web
// engine prepared for the test display.
void EnsureApplication();
// Handles events until pred holds or timeoutMs has passed; returns pred's last value.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);
// Handles events for ms milliseconds.
void Pump(int ms);

}  // namespace korvel::test
