// The page's side of pitchora-teams on the page, built into pitchora-teams.js after the
// module (src/teams/main_web_teams.cpp). It only moves files: the editor's team files into
// the companion's directory, the command's results back out. The commands, their file
// names and their messages are pitchora-teams' own.
"use strict";
// page: what the page's glue lends (glue.js); gives the function its buttons call.
window.pitchoraTeams = (page) => {
  const { $, editor, directory } = page;
  const started = PitchoraTeams({ print() {}, printErr() {} });
  const isFile = (fs, path) => fs.isFile(fs.stat(path).mode);
  const same = (a, b) => a && a.length === b.length && a.every((byte, i) => byte === b[i]);

  function show(lines) {
    const list = $("teams-messages");
    list.replaceChildren();
    for (const line of lines) list.appendChild(Object.assign(document.createElement("li"), { textContent: line }));
  }

  // format: "csv" or "json" for an export of the file; edits ({ name, bytes }) for an
  // import of them into it.
  return async (format, edits) => {
    const file = $("teams-file").value;
    show([]);
    if (!file) {
      $("message").textContent = "Open a team file first.";
      return;
    }
    const teams = await started;
    const fs = teams.FS;
    // The files as the editor has them now: the one exported, or all of them for an
    // import (whose save name may be there already, to be kept as its .bak).
    if (!fs.analyzePath(directory).exists) fs.mkdir(directory);
    for (const name of fs.readdir(directory)) if (isFile(fs, `${directory}/${name}`)) fs.unlink(`${directory}/${name}`);
    const given = new Map();
    for (const name of edits ? editor.FS.readdir(directory) : [file]) {
      const path = `${directory}/${name}`;
      if (!isFile(editor.FS, path)) continue;
      given.set(name.toLowerCase(), editor.FS.readFile(path));
      fs.writeFile(path, given.get(name.toLowerCase()));
    }
    let code;
    const target = `${file}.${format}`;
    if (edits) {
      if (given.has(edits.name.toLowerCase())) {
        $("message").textContent = `The edits have the name of a file in the editor, ${edits.name}; rename them.`;
        return;
      }
      fs.writeFile(`${directory}/${edits.name}`, edits.bytes);
      given.set(edits.name.toLowerCase(), edits.bytes);
      code = teams.ccall("pitchora_teams_import", "number", ["string", "string"], [file, edits.name]);
    } else {
      code = teams.ccall("pitchora_teams_export", "number", ["string", "number", "string"], [file, format === "json" ? 1 : 0, target]);
    }
    const messages = teams.ccall("pitchora_teams_messages", "string", [], []).split("\n").filter(Boolean);
    show(messages);
    if (code !== 0) return;
    if (!edits) {
      const bytes = fs.readFile(`${directory}/${target}`);
      if (page.folder()) page.writeToFolder(target, bytes);
      else page.download(target, bytes);
      show([...messages, `Exported ${file} as ${target}`]);
      return;
    }
    // What the import wrote (the save and the .bak beside it) goes into the editor's
    // directory as new files, and the editor offers them as it offers its own saves.
    for (const name of fs.readdir(directory)) {
      const path = `${directory}/${name}`;
      if (!isFile(fs, path)) continue;
      const bytes = fs.readFile(path);
      if (same(given.get(name.toLowerCase()), bytes)) continue;
      if (editor.FS.analyzePath(path).exists) editor.FS.unlink(path);
      editor.FS.writeFile(path, bytes);
    }
    page.post({ kind: 7 });
  };
};
