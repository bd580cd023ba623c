// The page around the show: its address's options, the start screen, the canvas's size, the
// music through Web Audio, and the bridge the program calls (Module.kelvaraPage / kelvaraSound).
// Test mode: ?at=T1,T2,... or ?from=&to=&fps= run deterministically and hand their frames to
// window.kelvaraFrames; ?loading=N1,N2 adds those loading-screen frames. The page holds a few
// frames at a time: the run waits until window.kelvaraTakeFrames() takes them.
// window.kelvaraResult ({ code, report, error }) is set when the run ends or its address is bad.
// #t=S (or ?t=S) starts the show at S seconds; the timeline (timeline.js) moves in it.
"use strict";

(function () {
  // The address's options, read and checked by the program (the capture's own rules).
  const address = [...new URLSearchParams(location.search), ...new URLSearchParams(location.hash.slice(1))];
  // A deterministic run waits while this many frames wait to be taken.
  const kHeldFrames = 16;

  const canvas = document.getElementById("canvas");
  const start = document.getElementById("start");
  const message = document.getElementById("message");

  function say(text) {
    message.textContent = text;
    message.hidden = false;
    canvas.hidden = true;
    start.hidden = true;
  }

  // The canvas covers the page at the device's pixel ratio; the program fits the 4:3 picture in.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  const sound = {
    context: null,
    decoding: null,
    source: null,
    startedAt: 0,   // context time of the music's position 0
    playing: false,
    starts: 0,      // counts the starts asked for: a later one cancels an earlier still decoding
    startFrom: null,   // the music position the last start was asked for (s)
    startOffset: null, // and the one it played from, later by the decoding and the output's latency
    // Made inside the first Start button's click (browsers let audio run only after a user
    // gesture) and resumed in each later one: one context for the page's life.
    open() {
      if (this.ready()) {
        this.context.resume().catch(() => {});
        return;
      }
      try {
        const Context = window.AudioContext || window.webkitAudioContext;
        this.context = Context ? new Context({ latencyHint: "interactive" }) : null;
        if (this.context) this.context.resume().catch(() => {});
      } catch (error) {
        this.context = null;
      }
    },
    ready() { return this.context !== null && this.context.state !== "closed"; },
    load(path) {
      let bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (error) {
        return false;
      }
      const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      this.decoding = this.context.decodeAudioData(copy).catch(() => null);
      return true;
    },
    // Starts where the music would be had it started when asked, should decoding take longer,
    // and ahead by the output's latency, so that what is heard keeps to the show clock.
    play() {
      if (!this.decoding || this.playing) return;
      this.playing = true;
      this.playFrom(0);
    },
    // Plays from the music's position at this moment (a seek's), silencing what played before.
    playFrom(position) {
      if (!this.decoding) return;
      this.hold();
      this.startFrom = position;
      const start = this.starts;
      const asked = this.context.currentTime;
      const decoding = this.decoding;
      decoding.then((buffer) => {
        if (!buffer || this.decoding !== decoding || this.starts !== start) return;
        const offset = Math.max(0, position + this.context.currentTime - asked + (this.context.outputLatency || 0));
        this.source = this.context.createBufferSource();
        this.source.buffer = buffer;
        this.source.connect(this.context.destination);
        this.source.start(0, offset);
        this.startedAt = this.context.currentTime - offset;
        this.startOffset = offset;
      });
    },
    // Silent until the next start (a seek running ahead).
    hold() {
      this.starts += 1;
      if (this.source) {
        try { this.source.stop(); } catch (error) { /* never started */ }
        this.source.disconnect();
      }
      this.source = null;
    },
    stop() {
      this.hold();
      this.decoding = null;
      this.playing = false;
    },
    // The music position the listener hears at page time now (ms), or null before it plays.
    heardSeconds(now) {
      if (!this.source) return null;
      const stamp = this.context.getOutputTimestamp ? this.context.getOutputTimestamp() : null;
      let contextTime = this.context.currentTime - (this.context.outputLatency || 0);
      if (stamp && stamp.performanceTime > 0) contextTime = stamp.contextTime + (now - stamp.performanceTime) / 1000;
      return contextTime - this.startedAt;
    },
  };

  // Show clock minus heard music, one sample a frame: the flash-to-accent offset.
  const offsets = [];
  window.kelvaraOffsets = offsets;
  const frames = [];
  let framesTaken = null;
  window.kelvaraFrames = frames;
  window.kelvaraTakeFrames = () => {
    const taken = frames.splice(0);
    if (framesTaken) framesTaken();
    framesTaken = null;
    return taken;
  };
  window.kelvaraSound = sound;
  // Page times (ms) of the first loading and show frames, and of the last seek's start and arrival.
  const firstFrameAt = { loading: null, show: null, seekStarted: null, seekArrived: null };
  const timeline = window.kelvaraTimeline;
  // The picture the last seek arrived at, as a PNG data address, when kelvaraKeepSeekFrame is set.
  let keepNextFrame = false;
  window.kelvaraSeekFrame = null;
  const phases = [];
  window.kelvaraPhases = phases;
  window.kelvaraTimes = firstFrameAt;

  let startChosen = null;
  // Set when the viewer leaves full screen while the show plays (the browser keeps that Esc).
  let fullScreenLeft = false;
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && start.hidden && !canvas.hidden) fullScreenLeft = true;
  });
  const page = {
    address() { return address; },
    testMode(withSound) {
      canvas.hidden = false;
      timeline.disable();
      if (withSound) sound.open();
    },
    badAddress(reason, code) {
      window.kelvaraResult = { code, report: "", error: reason };
      say(`This address cannot be shown: ${reason}.`);
    },
    waitForStart(information) {
      showInformation(information);
      timeline.stop();
      sound.stop();
      phases.length = 0;
      offsets.length = 0;
      fullScreenLeft = false;
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
      canvas.hidden = true;
      message.hidden = true;
      start.hidden = false;
      const button = document.getElementById("start-button");
      button.focus();
      return new Promise((resolve) => { startChosen = resolve; });
    },
    async nextFrame(deterministic) {
      if (deterministic) {
        if (frames.length >= kHeldFrames) await new Promise((resolve) => { framesTaken = resolve; });
        // A message round trip gives the page its turn without the timers' 4 ms clamp.
        return new Promise((resolve) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve();
          channel.port2.postMessage(0);
        });
      }
      return new Promise((resolve) => requestAnimationFrame(() => { fitCanvas(); resolve(); }));
    },
    frame(phase, number, seconds, pixels, width, height) {
      if (phase === 0 && firstFrameAt.loading === null) firstFrameAt.loading = performance.now();
      if (phase === 2 && firstFrameAt.show === null) firstFrameAt.show = performance.now();
      frames.push({ phase, number, seconds, width, height, pixels: pixels.slice() });
    },
    takeFullScreenLeft() {
      const left = fullScreenLeft;
      fullScreenLeft = false;
      return left ? 1 : 0;
    },
    // Real-time runs: the phases seen (0 loading, 1 fade, 2 show) and, while the music plays,
    // the show clock against the music heard.
    presented(phase, seconds) {
      if (phases[phases.length - 1] !== phase) phases.push(phase);
      if (phase !== 2) return;
      timeline.playing(seconds);
      // Kept only for a page that asks (a test): a PNG of a large canvas takes a while.
      if (keepNextFrame && window.kelvaraKeepSeekFrame) window.kelvaraSeekFrame = canvasPicture();
      keepNextFrame = false;
      const heard = sound.heardSeconds(performance.now());
      if (heard === null) return;
      offsets.push(seconds - heard);
      if (offsets.length > 2000) offsets.shift();
    },
    schedule(starts, end) { timeline.schedule(starts, end); },
    takeSeek() { return timeline.takeSeek(); },
    seekStarted() {
      firstFrameAt.seekStarted = performance.now();
      sound.hold();
    },
    seekArrived(seconds) {
      firstFrameAt.seekArrived = performance.now();
      window.kelvaraSeekAt = seconds;
      keepNextFrame = true;
      if (sound.ready()) sound.playFrom(seconds);
      timeline.arrived(seconds);
    },
    runEnded(code, report) {
      window.kelvaraResult = { code, report };
      if (report) console.log(report);
      if (code !== 0) say("The show could not start in this browser.");
    },
  };

  document.getElementById("choices").addEventListener("submit", (event) => {
    event.preventDefault();
    if (!startChosen) return;
    const noSound = document.getElementById("no-sound").checked;
    if (!noSound) sound.open();
    if (document.getElementById("full-screen").checked && document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen().catch(() => {});
    start.hidden = true;
    canvas.hidden = false;
    fitCanvas();
    canvas.focus();
    const resolve = startChosen;
    startChosen = null;
    resolve((noSound || !sound.ready()) ? 1 : 0);
  });

  // The canvas as just drawn (read before the browser composites it and lets it go).
  function canvasPicture() {
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    copy.getContext("2d").drawImage(canvas, 0, 0);
    return copy.toDataURL("image/png");
  }

  // The information text as the desktop's dialog shows it: kept when it is UTF-8, otherwise read
  // as Windows-1252, the code page such text files are written in.
  function showInformation(bytes) {
    let text = "";
    if (bytes) {
      try {
        text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
      } catch (error) {
        text = new TextDecoder("windows-1252").decode(bytes);
      }
    }
    document.getElementById("information").textContent = text;
  }

  if (location.protocol === "file:") {
    say("This page must be served, not opened as a file: browsers do not let a page read the " +
      "show's data from the file system. Serve this folder with any static web server and open " +
      "the address it prints: tools/dev.sh web in the source tree does (node tools/serve-site.mjs " +
      "build-web/site), as does python3 -m http.server run in this folder.");
    return;
  }
  const probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    say("This show needs WebGL 2, which this browser does not offer.");
    return;
  }
  window.Module = {
    canvas,
    kelvaraPage: page,
    kelvaraSound: sound,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  window.kelvaraOpened = performance.now();
  const script = document.createElement("script");
  script.src = "kelvara.js";
  script.onerror = () => say("The show's program could not be loaded.");
  document.body.appendChild(script);
})();
