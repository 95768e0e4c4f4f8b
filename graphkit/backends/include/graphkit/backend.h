// What a backend gives the kit: a window to show pages in (or none), input, a clock and the
// window's OpenGL context. The kit's core calls only this interface.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace gk {

enum class Reading { KeyWaiting, WaitKeyPoll, MouseX, MouseY, MouseButtons, KeyDown };

class Backend {
 public:
  virtual ~Backend() = default;
  // Creates and shows the window; false with a reason when it cannot.
  virtual bool Open(std::string_view title, std::string& error) = 0;
  virtual void Close() = 0;                        // returns when the window is gone
  virtual uint32_t ClockMs() = 0;                  // the clock SeedRandomFromClock reads
  virtual void OnReading(Reading, bool queueEmpty) { (void)queueEmpty; }  // before each input reading
  virtual void OnFrameShown() {}                   // after SelectShownPage or SetRedrawMode(2)
  virtual void OnScreenChanged() {}                // after any other change to what the window shows
  virtual void PausePoll() = 0;                    // between two polls of WaitKey
  virtual bool MakeWindowGLCurrent() = 0;          // SelectGLTarget(true) on the calling thread
  virtual void ReleaseWindowGL() = 0;              // SelectGLTarget(false) while the window's was current
  virtual void SwapWindowGL() = 0;                 // SetRedrawMode(2) while the window's context is current
  // The program's console, for a backend that has one of its own (a page's console line); false
  // when the console is standard input and output.
  virtual bool ConsoleWrite(std::string_view text) { (void)text; return false; }
  virtual bool ConsoleReadLine(std::string& line) { (void)line; return false; }
};

void SetBackend(Backend* backend);  // the backend every later call uses; not owned
Backend* CurrentBackend();

// Trace of kit calls, one line each (see the player); null turns it off. withInput adds the
// input readings, withRandom every random number drawn.
void SetTrace(std::FILE* sink, bool withInput, bool withRandom = false);

// ---- what backends feed in (safe from any thread) ----
void PushKey(uint8_t c);            // one character
void PushExtendedKey(uint8_t code); // 0 then code, giving way as one pair
void SetMouseState(int16_t x, int16_t y, int16_t buttons);  // at once, whatever waits dropped
void SetKeyDown(int virtualKey, bool down);                  // at once, whatever waits dropped
// A change as a window or a page sees it happen: kept in order, so that each press and each
// release of a button or a key is seen at a reading of its own (the mouse at the buttons' reading,
// a key at its key-down poll). The position is clamped into the page (0..799, 0..599).
void QueueMouseState(int32_t x, int32_t y, int16_t buttons);
void QueueKeyDown(int virtualKey, bool down);
void ResetInput();                  // empties the queue, mouse to 0, no key down
// What the program's readings found last: the mouse (x, y, buttons) and the held keys.
void ReadInputState(int16_t mouse[3], bool keysDown[256]);
// True while changes of the mouse or of held keys that arrived wait for the readings that take
// them (so a later reading may find something new without any new input arriving).
bool InputPending();

// ---- what backends read ----
const uint8_t* PageData(int page);  // 800 x 600 bytes, row after row
int ShownPage();
bool WindowOpen();
bool WindowGLTarget();               // the window's OpenGL context is the target
uint64_t ScreenVersion();            // grows whenever what the window shows may have changed
void LockPages();                    // held while reading the shown page from another thread
void UnlockPages();

}  // namespace gk
