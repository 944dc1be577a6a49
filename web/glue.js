// The page's side of the browser edition. It only moves keys, the mouse, files and frames
// between the page and the editor's web backend (src/backends/web/web_backend.cpp), which decides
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
  // the button and its count, or the wheel's delta and its unit), 7 files the companion wrote
  // into the editor's directory (an import's save and its .bak).
  const events = [];
  let wake = null;
  function post(event) {
    // The first key or click passes the intro, which the status explains until then.
    if ((event.kind === 1 || event.kind === 5) && $("status").textContent === "Press any key or click the screen") $("status").textContent = "";
    events.push(event);
    if (wake) wake();
  }

  // [files]
  const saved = new Map();  // name -> bytes of the editor's files offered as downloads
  let runtimeReady = false;
  const waitingFiles = [];  // files chosen before the editor's directory exists
  let gameFolder = null;  // the folder "Open game folder" gave, where saves are written
  let folderWrites = Promise.resolve();  // one write after the other, in the editor's order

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

  // A file written into the game folder: the browser writes a temporary file and moves it
  // over the old one when the writer closes, so the folder has the old file or the new.
  function writeToFolder(name, bytes) {
    const folder = gameFolder;
    folderWrites = folderWrites.then(async () => {
      const handle = await folder.getFileHandle(name, { create: true });
      const writer = await handle.createWritable();
      try {
        await writer.write(bytes);
        await writer.close();
      } catch (error) {
        await writer.abort().catch(() => {});
        throw error;
      }
    }).catch((error) => { $("message").textContent = `${name} could not be written into the game folder: ${error.message}`; });
    return folderWrites;
  }

  // [zip] One stored (uncompressed) zip file of the saved files.
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  // A little-endian header of [offset, value, bytes] fields.
  function fields(size, list) {
    const view = new DataView(new ArrayBuffer(size));
    for (const [at, value, bytes] of list) {
      if (bytes === 4) view.setUint32(at, value, true);
      else view.setUint16(at, value, true);
    }
    return view;
  }
  function zipOf(files) {
    const parts = [];
    const central = [];
    let offset = 0;
    for (const [name, bytes] of files) {
      const path = new TextEncoder().encode(name);
      const crc = crc32(bytes);
      // Version 2.0, UTF-8 names, stored: crc, sizes, name length.
      parts.push(fields(30, [[0, 0x04034b50, 4], [4, 20, 2], [6, 0x0800, 2], [14, crc, 4], [18, bytes.length, 4],
        [22, bytes.length, 4], [26, path.length, 2]]), path, bytes);
      central.push(fields(46, [[0, 0x02014b50, 4], [4, 20, 2], [6, 20, 2], [8, 0x0800, 2], [16, crc, 4],
        [20, bytes.length, 4], [24, bytes.length, 4], [28, path.length, 2], [42, offset, 4]]), path);
      offset += 30 + path.length + bytes.length;
    }
    const size = central.reduce((sum, part) => sum + part.byteLength, 0);
    const end = fields(22, [[0, 0x06054b50, 4], [8, files.size, 2], [10, files.size, 2], [12, size, 4], [16, offset, 4]]);
    return new Blob([...parts, ...central, end], { type: "application/zip" });
  }

  function showSaved() {
    $("download-all").hidden = saved.size === 0;
    const list = $("saved-files");
    list.replaceChildren();
    for (const [name, bytes] of saved) {
      const item = document.createElement("li");
      item.textContent = `${name} (${bytes.length} bytes) `;
      const again = document.createElement("button");
      again.type = "button";
      again.textContent = gameFolder ? "Download a copy" : "Download";
      again.addEventListener("click", () => { download(name, bytes); screen.focus(); });
      item.appendChild(again);
      list.appendChild(item);
    }
  }

  // Files keep their names (and so their case); the editor finds team.013 or TEAM.013. Of
  // two files whose names differ only in case the first is taken.
  function putFiles(files, skipped = []) {
    if (!runtimeReady) {
      waitingFiles.push(...files);
      return;
    }
    const names = [];
    const taken = new Map();  // lower-case name -> name
    const notes = [];
    for (const { name, bytes, path } of files) {
      const first = taken.get(name.toLowerCase());
      if (first) {
        notes.push(`${path || name} has the name of ${first.path || first.name}; kept ${first.path || first.name}.`);
        continue;
      }
      taken.set(name.toLowerCase(), { name, path });
      Module.FS.writeFile(`${directory}/${name}`, bytes);
      names.push(name);
      keep(name, bytes);
    }
    if (skipped.length) notes.push(`Subfolders not opened: ${skipped.join(", ")} (only the folder's own files are taken).`);
    $("message").textContent = notes.join(" ");
    if (names.length) post({ kind: 4, text: names.join("\n") });
    for (const name of names) if (menuLabel(name)) choosable(name);
    if (names.length) {
      const shown = names.slice(0, 8).map((name) => (menuLabel(name) ? `${menuLabel(name)} (${name})` : name));
      $("status").textContent = `Opened: ${shown.join(", ")}${names.length > 8 ? ", ..." : ""}`;
    }
  }

  async function readFiles(fileList) {
    const files = [];
    for (const file of fileList) files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    putFiles(files);
  }

  // A dropped folder gives its own files; its subfolders are named and skipped.
  async function entryFile(entry) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    return { name: file.name, path: entry.fullPath.replace(/^\//, ""), bytes: new Uint8Array(await file.arrayBuffer()) };
  }
  async function folderEntries(entry) {
    const reader = entry.createReader();
    const all = [];
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (!batch.length) return all;
      all.push(...batch);
    }
  }

  async function dropFiles(dataTransfer) {
    const entries = [...dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    if (!entries.length) return readFiles(dataTransfer.files);
    const files = [];
    const skipped = [];
    for (const entry of entries) {
      if (entry.isFile) files.push(await entryFile(entry));
      if (!entry.isDirectory) continue;
      for (const child of await folderEntries(entry)) {
        if (child.isFile) files.push(await entryFile(child));
        else skipped.push(child.fullPath.replace(/^\//, "") + "/");
      }
    }
    putFiles(files, skipped);
  }

  // The game's data folder, read and written in place (where the browser lets the page).
  async function openGameFolder() {
    const folder = await window.showDirectoryPicker({ id: "pitchora-game", mode: "readwrite" });
    const files = [];
    const skipped = [];
    for await (const [name, handle] of folder.entries()) {
      if (handle.kind === "file") files.push({ name, bytes: new Uint8Array(await (await handle.getFile()).arrayBuffer()) });
      else skipped.push(name + "/");
    }
    gameFolder = folder;
    files.sort((a, b) => (a.name < b.name ? -1 : 1));
    putFiles(files, skipped);
    $("folder-note").textContent = `Saves are written into the folder ${folder.name}.`;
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
      const request = indexedDB.open("pitchora", 2);
      request.onupgradeneeded = () => {
        for (const name of ["files", "recovery"]) {
          if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
        }
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  async function store(action, name = "files") {
    const db = await database();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(name, "readwrite");
      const result = action(transaction.objectStore(name));
      transaction.oncomplete = () => resolve(result && result.result);
      transaction.onerror = () => reject(transaction.error);
    });
  }
  // A save is kept with a mark, so that it comes back in the "Saved files" list.
  function keep(name, bytes, save = false) {
    if (localStorage.getItem(keepFlag)) store((files) => { files.put(save ? { bytes, save } : bytes, name); });
  }
  async function keptFiles() {
    const db = await database();
    return new Promise((resolve, reject) => {
      const files = [];
      const cursor = db.transaction("files").objectStore("files").openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(files);
        const save = at.value instanceof Uint8Array ? null : at.value;
        if (save) saved.set(at.key, save.bytes);
        files.push({ name: at.key, bytes: save ? save.bytes : at.value });
        at.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
  }
  // [recovery] The open country's unsaved edits, whatever "Keep my files" says: what its save
  // would write, kept while the editor runs, offered on the next visit.
  let recoveryWrites = Promise.resolve();
  function keepRecovery(sourceName, source, name, bytes) {
    const copy = { sourceName, source, name, bytes, time: Date.now() };
    recoveryWrites = recoveryWrites.then(() => store((files) => { files.put(copy, "open"); }, "recovery")).catch(() => {});
  }
  function dropRecovery() {
    recoveryWrites = recoveryWrites.then(() => store((files) => { files.delete("open"); }, "recovery")).catch(() => {});
  }
  function when(time) {
    const at = new Date(time);
    const month = at.toLocaleString("en-GB", { month: "short" });
    const two = (n) => String(n).padStart(2, "0");
    return `${at.getDate()} ${month}, ${two(at.getHours())}:${two(at.getMinutes())}`;
  }
  async function offerRecovery() {
    const copy = await store((files) => files.get("open"), "recovery");
    if (!copy) return;
    $("recovery-question").textContent = `Recover unsaved edits of ${copy.sourceName} (${when(copy.time)})?`;
    $("recovery").hidden = false;
    const answer = await new Promise((resolve) => {
      $("recovery-yes").onclick = () => resolve(true);
      $("recovery-no").onclick = () => resolve(false);
    });
    $("recovery").hidden = true;
    if (answer) {
      putFiles([{ name: copy.sourceName, bytes: copy.source }]);
      Module.FS.writeFile(`${directory}/${copy.name}`, copy.bytes);
      post({ kind: 4, text: copy.name });
      offerFile(`${directory}/${copy.name}`, 0);
    }
    dropRecovery();
    screen.focus();
  }

  async function setKeeping(on) {
    if (on) {
      localStorage.setItem(keepFlag, "1");
      for (const name of Module.FS.readdir(directory)) {
        const path = `${directory}/${name}`;
        if (Module.FS.isFile(Module.FS.stat(path).mode)) keep(name, Module.FS.readFile(path), saved.has(name));
      }
    } else {
      localStorage.removeItem(keepFlag);
      await store((files) => { files.clear(); });
    }
  }

  // [screen] The canvas at the largest whole number of device pixels per screen pixel that
  // fits the space it has (beside the text, or above it where the window is too narrow for
  // both), so every stroke is as wide as every other; where not even one CSS pixel per
  // screen pixel fits, it is scaled down smoothly to the width it has.
  const asideWidth = 420 + 24;
  function fitScreen() {
    const full = document.fullscreenElement === stage;
    const ratio = window.devicePixelRatio || 1;
    const margin = full ? 0 : 2 * parseFloat(getComputedStyle(document.querySelector("main")).paddingLeft);
    // The root element's width is the viewport's as the page was laid out for it; a phone's
    // browser widens innerWidth to whatever overflows it, the canvas included.
    const room = document.documentElement.getBoundingClientRect().width - margin;
    const beside = full || room - asideWidth >= 640;
    const width = beside && !full ? room - asideWidth : room;
    const height = window.innerHeight - (full ? 0 : margin) - (full ? 0 : $("touch-keys").offsetHeight);
    const devicePixels = Math.floor(Math.min(width * ratio / 640, height * ratio / 480));
    let css = devicePixels / ratio;
    const crisp = css >= 1;
    if (!crisp) css = Math.min(width / 640, height >= 240 ? height / 480 : 1, 1);
    screen.style.width = `${640 * css}px`;
    screen.style.height = `${480 * css}px`;
    screen.classList.toggle("smooth", !crisp);
  }

  // In fullscreen Escape is the editor's (where the browser lets the page lock it); holding
  // it, F11 or the button leaves.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    screen.focus();
  }
  function fullscreenChanged() {
    const keyboard = navigator.keyboard;
    if (document.fullscreenElement && keyboard && keyboard.lock) keyboard.lock(["Escape"]).catch(() => {});
    else if (!document.fullscreenElement && keyboard && keyboard.unlock) keyboard.unlock();
    fitScreen();
  }

  async function encodePng(rgba, width, height) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
  }

  // A file the editor wrote (kind 0 a save, 1 the .bak of one, 2 a capture): in the game
  // folder, if one is open, the save and its .bak; otherwise a save and a capture download.
  function offerFile(path, kind) {
    const name = path.split("/").pop();
    const bytes = Module.FS.readFile(path);
    if (kind !== 2 && gameFolder) writeToFolder(name, bytes);
    if (kind === 1) return;
    if (kind === 0) {
      saved.set(name, bytes);
      showSaved();
      keep(name, bytes, true);
      if (gameFolder) return;
    }
    download(name, bytes);
  }

  // [companion] pitchora-teams' export and import: pitchora-teams.js (its own C++, and the
  // page's side of it from web/teams_glue.js), fetched when a button first needs it, on the
  // country open in the editor, else on the file chosen beside the buttons.
  let companion = null;
  function runTeams(format, edits) {
    companion = companion || new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "pitchora-teams.js";
      script.onload = () => resolve(window.pitchoraTeams({ $, editor: Module, directory, download, writeToFolder, folder: () => gameFolder, post }));
      script.onerror = () => reject(new Error("pitchora-teams.js could not be loaded"));
      document.body.appendChild(script);
    }).catch((error) => {
      companion = null;
      throw error;
    });
    return companion.then((run) => run(format, edits)).catch((error) => { $("message").textContent = `pitchora-teams: ${error.message}`; })
      .finally(() => screen.focus());
  }
  function choosable(name) {
    const chooser = $("teams-file");
    if (![...chooser.options].some((option) => option.value === name)) chooser.add(new Option(menuLabel(name) ? `${menuLabel(name)} (${name})` : name, name));
    return chooser;
  }
  function openFile(name) {
    if (name) choosable(name).value = name;
    $("teams-file").disabled = !!name;
  }

  // [touch] The keys a touch screen lacks, and its own keyboard while a name is typed.
  const touchScreen = () => navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
  // [key, label, modifiers]: the keys the editor's screens ask for.
  const touchKeyTable = [["ArrowUp", "\u2191"], ["ArrowDown", "\u2193"], ["ArrowLeft", "\u2190"], ["ArrowRight", "\u2192"],
    ["+", "+"], ["-", "\u2212"], ["Enter", "Enter"], ["Escape", "Esc"], ["y", "y"], ["n", "n"], ["c", "c"], ["p", "p"],
    ["i", "i"], ["z", "undo", "ctrl"], ["Z", "redo", "ctrl shift"]];
  function touchKeys() {
    $("touch-keys").hidden = !touchScreen();
    for (const [key, label, modifiers = ""] of touchKeyTable) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      button.addEventListener("pointerdown", (event) => event.preventDefault());
      button.addEventListener("click", () => {
        post({ kind: 1, text: key, ctrl: modifiers.includes("ctrl"), shift: modifiers.includes("shift") });
        if (!page.typing) screen.focus();
      });
      $("touch-keys").appendChild(button);
    }
    const typing = $("typing");
    typing.addEventListener("input", () => {
      for (const c of typing.value) post({ kind: 1, text: c });
      typing.value = "";
    });
    typing.addEventListener("keydown", (event) => {
      if (["Enter", "Backspace", "Escape"].includes(event.key)) {
        event.preventDefault();
        post({ kind: 1, text: event.key });
      }
    });
    fitScreen();
  }

  // After the first screen, which needs neither: the app's manifest (and so its icons), and
  // the service worker that keeps the site for visits without a network.
  function installable() {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.appendChild(manifest);
    if (navigator.serviceWorker) navigator.serviceWorker.register("offline.js").catch(() => {});
  }

  // [seam] What the backend calls.
  const page = {
    present(rgba) {
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), 640, 480), 0, 0);
      page.frames += 1;
      if (page.frames === 1) {
        performance.mark("first-frame");
        installable();
      }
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
    offerFile,
    openFile,
    keepRecovery,
    dropRecovery,
    typingText(typing) {
      page.typing = typing;
      if (typing && touchScreen()) $("typing").focus();
      else if (!typing && document.activeElement === $("typing")) screen.focus();
    },
    toggleFullscreen,
    editorRunning(running) {
      page.running = running;
      $("status").textContent = running ? "Press any key or click the screen" : "The editor has ended. Press a key on the screen to start it again.";
    },
    encodePng,
  };

  // [page]
  // The menu's label of a team file, from the editor.
  function menuLabel(name) {
    return withString(name, (text) => Module.UTF8ToString(Module._pitchora_menu_label(text)));
  }
  function withString(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      return use(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // The editor's web backend says which keys the browser keeps (Tab, zoom, reload, ...).
  function browserKey(event) {
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0) | (event.shiftKey ? 8 : 0);
    return !runtimeReady || withString(event.key, (key) => Module._pitchora_browser_key(key, modifiers));
  }
  screen.addEventListener("keydown", (event) => {
    if (browserKey(event)) return;
    event.preventDefault();
    if (event.repeat && event.key === "PrintScreen") return;
    post({ kind: 1, text: event.key, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey, shift: event.shiftKey });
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
  // Ctrl with the wheel (a touchpad's pinch too) zooms the page, as everywhere.
  screen.addEventListener("wheel", (event) => {
    if (event.ctrlKey) return;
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
    download("pitchora-saves.zip", zipOf(saved));
    screen.focus();
  });
  if (window.showDirectoryPicker) {
    $("open-folder").hidden = false;
    $("open-folder").addEventListener("click", () => {
      openGameFolder().catch((error) => { if (error.name !== "AbortError") $("message").textContent = `The folder could not be opened: ${error.message}`; })
        .finally(() => screen.focus());
    });
  }
  $("export-csv").addEventListener("click", () => runTeams("csv"));
  $("export-json").addEventListener("click", () => runTeams("json"));
  $("import-edits").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) runTeams("", { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
  });
  $("keep-files").addEventListener("change", (event) => { setKeeping(event.target.checked); screen.focus(); });
  document.addEventListener("dragover", (event) => { event.preventDefault(); document.body.classList.add("dragging"); });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    dropFiles(event.dataTransfer).finally(() => screen.focus());
  });
  // Closing the tab with a country open: the browser asks; staying changes nothing, and
  // leaving leaves the recovery copy of the edits for the next visit.
  window.addEventListener("beforeunload", (event) => {
    if (!runtimeReady || !Module._pitchora_work_at_stake()) return;
    event.preventDefault();
    event.returnValue = "";
  });
  window.addEventListener("resize", fitScreen);
  document.addEventListener("fullscreenchange", fullscreenChanged);
  touchKeys();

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
        keptFiles().then((files) => { putFiles(files); showSaved(); });
      }
      putFiles(waitingFiles.splice(0));
      offerRecovery();
    }],
    onAbort: (what) => { $("message").textContent = `The editor stopped: ${what}`; },
  };
  const program = document.createElement("script");
  program.src = "pitchora.js";
  program.onerror = () => { $("message").textContent = "pitchora.js could not be loaded."; };
  document.body.appendChild(program);
  screen.focus();
})();
