#pragma once
// Start-up timing: with KORVEL_EXIT_WHEN_SHOWN=1 the program prints "shown" once the
// first page has been painted, and quits.
namespace korvel {

class TForm1;

void ExitWhenShownIfAsked(TForm1& form);

}  // namespace korvel
