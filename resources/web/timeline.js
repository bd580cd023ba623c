// The timeline under the picture, as a video player's: shown while the pointer moves, the show's
// slots marked where the program's schedule starts them, a click goes to that moment, the arrow
// keys ten seconds back or on, and the address's #t= follows the show. The program does the
// seeking: the page asks for a moment and the program takes it at its next frame.
"use strict";

(function () {
  const kShownMilliseconds = 2500; // after the pointer's last move
  const kStepSeconds = 10;         // an arrow key's step

  const bar = document.createElement("div");
  bar.id = "timeline";
  bar.hidden = true;
  const track = document.createElement("div");
  track.className = "track";
  const played = document.createElement("div");
  played.className = "played";
  const time = document.createElement("span");
  time.className = "time";
  track.appendChild(played);
  bar.append(track, time);

  let enabled = true;
  let running = false;  // a real-time show is on screen
  let end = 0;          // the show's last moment (s)
  let now = 0;          // the show's moment on screen, or the one a seek runs to (s)
  let asked = -1;       // a moment asked for and not yet taken by the program
  let hideTimer = 0;
  let addressSecond = -1;
  // The next Start begins where the address the page was opened with says.
  const openedAddress = location.hash;

  const clock = (seconds) => {
    const whole = Math.floor(seconds);
    return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
  };

  function draw() {
    played.style.width = end > 0 ? `${(100 * Math.min(now, end)) / end}%` : "0";
    time.textContent = `${clock(now)} / ${clock(end)}`;
  }

  // The address says where the show is, in whole seconds, without a new history entry.
  function follow(seconds) {
    const second = Math.floor(seconds);
    if (second === addressSecond) return;
    addressSecond = second;
    history.replaceState(history.state, "", `${location.pathname}${location.search}#t=${second}`);
  }

  function reveal() {
    if (!running) return;
    bar.hidden = false;
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => { bar.hidden = true; }, kShownMilliseconds);
  }

  function seek(seconds) {
    asked = Math.max(0, Math.min(end, seconds));
    now = asked;
    draw();
    follow(asked);
  }

  // An address the viewer edits is read again, by the program's rules, from the start screen;
  // the page's own updates of #t= do not fire this.
  window.addEventListener("hashchange", () => { if (enabled) location.reload(); });
  document.addEventListener("pointermove", reveal);
  track.addEventListener("click", (event) => {
    const box = track.getBoundingClientRect();
    seek((end * (event.clientX - box.left)) / box.width);
    reveal();
  });
  // Ahead of the show's own keys, which the arrows are not.
  window.addEventListener("keydown", (event) => {
    if (!running || (event.key !== "ArrowLeft" && event.key !== "ArrowRight")) return;
    event.preventDefault();
    seek(now + (event.key === "ArrowRight" ? kStepSeconds : -kStepSeconds));
    reveal();
  }, true);

  window.kelvaraTimeline = {
    // Test runs keep the page as it is.
    disable() { enabled = false; },
    // The slots' start times and the show's end, from the program, as the show starts.
    schedule(starts, last) {
      if (!enabled) return;
      end = last;
      track.querySelectorAll(".slot").forEach((mark) => mark.remove());
      for (const start of starts) {
        const mark = document.createElement("div");
        mark.className = "slot";
        mark.style.left = `${(100 * start) / end}%`;
        track.appendChild(mark);
      }
      if (!bar.parentNode) document.body.appendChild(bar);
      running = true;
      asked = -1;
      draw();
    },
    playing(seconds) {
      if (!running || asked >= 0) return;
      now = seconds;
      if (!bar.hidden) draw();
      follow(seconds);
    },
    arrived(seconds) {
      if (!running) return;
      now = seconds;
      draw();
    },
    takeSeek() {
      const seconds = asked;
      asked = -1;
      return seconds;
    },
    // Back at the start screen.
    stop() {
      running = false;
      asked = -1;
      bar.hidden = true;
      if (!enabled) return;
      addressSecond = -1;
      history.replaceState(history.state, "", `${location.pathname}${location.search}${openedAddress}`);
    },
  };
})();
