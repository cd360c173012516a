#pragma once
// What the web engine needs before the QApplication exists.
namespace korvel {

// As root the engine only starts with its sandbox off (users are not root, so it
// stays on for them); the view shares GL contexts with the widgets. withoutGpu:
// turn GPU use off unless the environment says otherwise (tests under Xvfb).
void PrepareWebEngine(bool withoutGpu);

}  // namespace korvel
