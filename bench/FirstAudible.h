// SPDX-License-Identifier: GPL-3.0-or-later
// The moment the first audible sample of a speech is handed to the sound server: libpulse's
// pa_stream_write, which this benchmark defines for itself (passing on to libpulse's), sees every
// write, of pa_simple and of the program's sound output alike; the written samples go through a
// LeadTrimmer, and the write in which the sound begins is the moment, once it returns.
#pragma once

class QEventLoop;

namespace bench {

// Starts a run: the next sound to begin is timed from now.
void StartTiming();
// Milliseconds from StartTiming to the first audible sample written; below 0 while none was.
double FirstAudibleMs();
// Quit when the first audible sample has been written (from the writing thread, queued).
void QuitOnAudible(QEventLoop* loop);

} // namespace bench
