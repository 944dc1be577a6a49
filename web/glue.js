// The page's side of the browser edition. It only moves keys, the mouse, files and frames
// between the page and the editor's web backend (src/platform/web_backend.cpp), which decides
// what a key or a click means, where on the screen it is, and which files are the editor's
// saves.
"use strict";
(function () {
  const directory = "/teams";
  const screen = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const context = screen.getContext("2d");
  const $ = (id) => document.getElementById(id);

  // [events] Kinds as the backend reads them: 1 a key, 2 a close request, 3 PrintScreen from
  // the button, 4 files the user put into the editor's directory (text: names, one a line),
  // 5 a mouse button pressed on the canvas, 6 the wheel turned over it (numbers: where, and
  // the button and its count, or the wheel's delta and its unit).
  const events = [];
  let wake = null;
  function post(event) {
    events.push(event);
    if (wake) wake();
  }

  // [files]
  const saved = new Map();  // name -> bytes of the editor's files offered as downloads
  let runtimeReady = false;
  const waitingFiles = [];  // files chosen before the editor's directory exists

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function showSaved() {
    const list = $("saved-files");
    list.replaceChildren();
    for (const [name, bytes] of saved) {
      const item = document.createElement("li");
      item.textContent = `${name} (${bytes.length} bytes) `;
      const again = document.createElement("button");
      again.type = "button";
      again.textContent = "Download";
      again.addEventListener("click", () => { download(name, bytes); screen.focus(); });
      item.appendChild(again);
      list.appendChild(item);
    }
  }

  // Files keep their names (and so their case); the editor finds team.013 or TEAM.013.
  function putFiles(files) {
    if (!runtimeReady) {
      waitingFiles.push(...files);
      return;
    }
    const names = [];
    for (const { name, bytes } of files) {
      Module.FS.writeFile(`${directory}/${name}`, bytes);
      names.push(name);
      keep(name, bytes);
    }
    if (names.length) post({ kind: 4, text: names.join("\n") });
    $("status").textContent = names.length ? `Opened ${names.length} file(s): ${names.slice(0, 6).join(", ")}${names.length > 6 ? ", ..." : ""}` : "";
  }

  async function readFiles(fileList) {
    const files = [];
    for (const file of fileList) files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    putFiles(files);
  }

  // A dropped folder gives the files in it and in its subfolders.
  async function entryFiles(entry, into) {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      into.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (!batch.length) break;
        for (const child of batch) await entryFiles(child, into);
      }
    }
  }

  async function dropFiles(dataTransfer) {
    const entries = [...dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    if (!entries.length) return readFiles(dataTransfer.files);
    const files = [];
    for (const entry of entries) await entryFiles(entry, files);
    putFiles(files);
  }

  async function demoFiles() {
    const names = (await (await fetch("demo.txt")).text()).split("\n").filter(Boolean);
    const files = [];
    for (const name of names) files.push({ name, bytes: new Uint8Array(await (await fetch(`demo/${name}`)).arrayBuffer()) });
    putFiles(files);
  }

  // [storage] Only when the user asks: the files opened and saved, in IndexedDB.
  const keepFlag = "pitchora-keep-files";
  function database() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("pitchora", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("files");
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  async function store(action) {
    const db = await database();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction("files", "readwrite");
      const result = action(transaction.objectStore("files"));
      transaction.oncomplete = () => resolve(result && result.result);
      transaction.onerror = () => reject(transaction.error);
    });
  }
  function keep(name, bytes) {
    if (localStorage.getItem(keepFlag)) store((files) => { files.put(bytes, name); });
  }
  async function keptFiles() {
    const db = await database();
    return new Promise((resolve, reject) => {
      const files = [];
      const cursor = db.transaction("files").objectStore("files").openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(files);
        files.push({ name: at.key, bytes: at.value });
        at.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
  }
  async function setKeeping(on) {
    if (on) {
      localStorage.setItem(keepFlag, "1");
      for (const name of Module.FS.readdir(directory)) {
        const path = `${directory}/${name}`;
        if (Module.FS.isFile(Module.FS.stat(path).mode)) keep(name, Module.FS.readFile(path));
      }
    } else {
      localStorage.removeItem(keepFlag);
      await store((files) => { files.clear(); });
    }
  }

  // [screen] The canvas at the largest whole scale that fits; crisp pixels.
  function fitScreen() {
    const full = document.fullscreenElement === stage;
    const width = full ? window.innerWidth : window.innerWidth - 480;
    const height = full ? window.innerHeight : window.innerHeight - 32;
    const scale = Math.max(1, Math.floor(Math.min(width / 640, height / 480)));
    screen.style.width = `${640 * scale}px`;
    screen.style.height = `${480 * scale}px`;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    screen.focus();
  }

  async function encodePng(rgba, width, height) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
  }

  // [seam] What the backend calls.
  const page = {
    present(rgba) {
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), 640, 480), 0, 0);
      page.frames += 1;
    },
    frames: 0,
    wait(ms) {
      if (events.length) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = null;
        wake = () => {
          wake = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (ms >= 0) timer = setTimeout(wake, ms);
      });
    },
    nextEvent: () => events.shift() || null,
    offerDownload(path) {
      const name = path.split("/").pop();
      const bytes = Module.FS.readFile(path);
      saved.set(name, bytes);
      showSaved();
      keep(name, bytes);
      download(name, bytes);
    },
    toggleFullscreen,
    editorRunning(running) {
      page.running = running;
      $("status").textContent = running ? "" : "The editor has ended. Press a key on the screen to start it again.";
    },
    encodePng,
  };

  // [page]
  screen.addEventListener("keydown", (event) => {
    // The browser keeps its own shortcuts (Meta, Ctrl+Shift, reload, developer tools).
    if (event.metaKey || (event.ctrlKey && event.shiftKey) || event.key === "F5" || event.key === "F12") return;
    event.preventDefault();
    if (event.repeat && event.key === "PrintScreen") return;
    post({ kind: 1, text: event.key, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey });
  });
  // Some systems give the page only the release of PrintScreen.
  let printDown = false;
  screen.addEventListener("keydown", (event) => { if (event.key === "PrintScreen") printDown = true; });
  screen.addEventListener("keyup", (event) => {
    if (event.key !== "PrintScreen") return;
    if (!printDown) post({ kind: 1, text: "PrintScreen" });
    printDown = false;
  });

  // Where a mouse event happened: its offset in the canvas (which has no border or padding)
  // and the canvas's size, in CSS pixels, and the device pixels per CSS pixel.
  function pointer(event) {
    const box = screen.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top, box.width, box.height, window.devicePixelRatio || 1];
  }
  screen.addEventListener("mousedown", (event) => {
    // No text selection by a double click; the canvas takes the focus as a click gives it.
    event.preventDefault();
    screen.focus();
    post({ kind: 5, numbers: [...pointer(event), event.button, event.detail] });
  });
  // The wheel over the canvas is the editor's, not the page's to scroll.
  screen.addEventListener("wheel", (event) => {
    event.preventDefault();
    post({ kind: 6, numbers: [...pointer(event), event.deltaY, event.deltaMode] });
  }, { passive: false });

  $("open-files").addEventListener("change", (event) => {
    readFiles(event.target.files).finally(() => screen.focus());
  });
  $("demo-files").addEventListener("click", () => { demoFiles().finally(() => screen.focus()); });
  $("print-screen").addEventListener("click", () => { post({ kind: 3 }); screen.focus(); });
  $("fullscreen").addEventListener("click", toggleFullscreen);
  $("download-all").addEventListener("click", () => {
    for (const [name, bytes] of saved) download(name, bytes);
    screen.focus();
  });
  $("keep-files").addEventListener("change", (event) => { setKeeping(event.target.checked); screen.focus(); });
  document.addEventListener("dragover", (event) => { event.preventDefault(); document.body.classList.add("dragging"); });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    dropFiles(event.dataTransfer).finally(() => screen.focus());
  });
  // Closing the tab with a country open: the browser asks, and the editor's own question
  // to leave the country (prices, save) stands when the user stays.
  window.addEventListener("beforeunload", (event) => {
    if (!runtimeReady || !Module._pitchora_work_at_stake()) return;
    post({ kind: 2 });
    event.preventDefault();
    event.returnValue = "";
  });
  window.addEventListener("resize", fitScreen);
  document.addEventListener("fullscreenchange", fitScreen);
  fitScreen();

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    $("message").textContent = "This browser cannot run WebAssembly, which the editor needs. Please use a current browser with WebAssembly turned on.";
    return;
  }
  window.Module = {
    page,
    preRun: [() => {
      Module.FS.mkdir(directory);
      runtimeReady = true;
      if (localStorage.getItem(keepFlag)) {
        $("keep-files").checked = true;
        keptFiles().then(putFiles);
      }
      putFiles(waitingFiles.splice(0));
    }],
    onAbort: (what) => { $("message").textContent = `The editor stopped: ${what}`; },
  };
  const program = document.createElement("script");
  program.src = "pitchora.js";
  program.onerror = () => { $("message").textContent = "pitchora.js could not be loaded."; };
  document.body.appendChild(program);
  screen.focus();
})();
