// The page around the program (put before Emscripten's code by --pre-js): the browser's
// storage as the program's working directory, files opened by the file chooser or dropped
// on the page, files the program hands to the user downloaded, and the browser's own uses
// of the program's keys held off. The program's side is the window kit's Browser.cpp,
// which takes the page's requests between two frames.

Module.canvas = document.getElementById('canvas');

// A browser's first WebGL context is slow to make: the browser starts its drawing side for
// it (up to seconds in a headless Chromium drawing in software). The program asks for its
// context only once its WebAssembly is downloaded and compiled, so the page makes the
// context now, while those files still arrive, with the attributes the program's renderer
// asks for (SDL's OpenGL ES 2 renderer through Emscripten's EGL); the program's request then
// gets this same context back. Put off to the next task, so that the downloads Emscripten's
// code starts below are under way first.
setTimeout(() => Module.canvas.getContext('webgl', {alpha: false, depth: true, stencil: false, antialias: false}));

Module.pvPage = (() => {
  // Where SAVE and LOAD keep the board: the working directory, in IndexedDB.
  const STORAGE = '/save';
  // Where files opened in the page are put for the program to read.
  const OPENED = '/opened';
  const requests = [];
  const status = document.getElementById('status');
  let storedAs = '';  // the storage's files as IndexedDB last took them
  let storing = false;
  let firstFrame = true;
  let toldTimer = 0;  // clears the message told in the bar

  // The files of the storage with their sizes and times: what a change of them changes.
  function storageState() {
    return FS.readdir(STORAGE).filter(name => name !== '.' && name !== '..').map(name => {
      const stat = FS.stat(STORAGE + '/' + name);
      return name + ':' + stat.size + ':' + stat.mtime.getTime();
    }).join('/');
  }

  // Writes the storage through to IndexedDB once its files changed.
  function keepStorage() {
    if (storing) return;
    const state = storageState();
    if (state === storedAs) return;
    storing = true;
    FS.syncfs(false, error => {
      storing = false;
      if (!error) storedAs = state;
    });
  }

  return {
    // Before the program starts: the storage read back from IndexedDB.
    openStorage() {
      FS.mkdir(STORAGE);
      FS.mount(IDBFS, {}, STORAGE);
      FS.chdir(STORAGE);
      addRunDependency('storage');
      FS.syncfs(true, () => {
        storedAs = storageState();
        removeRunDependency('storage');
      });
    },
    // After each frame the program shows.
    frameShown() {
      if (firstFrame) {
        firstFrame = false;
        status.textContent = '';
        // For a test, or a measurement: when the program's first frame was on the screen.
        window.pvFirstFrameMs = performance.now();
        document.documentElement.dataset.ready = 'yes';
      }
      keepStorage();
    },
    // The program ended, or failed (no key ends it; a fault might): the page says so, with
    // the board and its setup put into the address first, so that the reload it offers
    // opens them again. A program that failed may not answer: the address then keeps what
    // it had.
    programEnded() {
      const ended = document.getElementById('ended');
      if (!ended.hidden) return;
      try {
        const link = UTF8ToString(Module._pv_setup_link());
        if (link) history.replaceState(null, '', '#' + link);
      } catch (e) {
        // The program's memory is no longer to be read.
      }
      ended.hidden = false;
      document.getElementById('reload').focus();
    },
    // A short message in the bar, which goes after a few seconds.
    tell(text) {
      status.textContent = text;
      clearTimeout(toldTimer);
      toldTimer = setTimeout(() => { status.textContent = ''; }, 6000);
    },
    nextRequest() { return requests.length > 0 ? requests[0] : ''; },
    takeRequest() { return requests.shift() || ''; },
    // Files from the user's disk, for the program to open as if dropped on its window. All
    // are written before any is opened: a scenario's problems name a map, which the
    // program looks for beside the scenario, so a scenario chosen or dropped together with
    // its map finds it there. Such a scenario is what is opened then (it shows its map);
    // other files are opened one after the other, as drops on the window are.
    async open(files) {
      const chosen = await Promise.all(Array.from(files, async file =>
        ({name: file.name, bytes: new Uint8Array(await file.arrayBuffer())})));
      FS.mkdirTree(OPENED);
      for (const file of chosen) FS.writeFile(OPENED + '/' + file.name, file.bytes);
      const scenarios = chosen.filter(file => file.name.toLowerCase().endsWith('.scen'));
      for (const file of scenarios.length > 0 ? scenarios : chosen) requests.push('open ' + OPENED + '/' + file.name);
    },
    // The program's Ctrl+S: the board saved, and handed to the user.
    saveBoard() { requests.push('keys Control+s'); },
    download(path) {
      const name = path.split('/').pop();
      const picture = name.endsWith('.png');
      const blob = new Blob([FS.readFile(path)], {type: picture ? 'image/png' : 'text/plain'});
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      // A picture is made to be downloaded; it is not kept in the browser's storage.
      if (picture) FS.unlink(path);
    },
  };
})();

Module.preRun = [].concat(Module.preRun || [], () => Module.pvPage.openStorage());
Module.onAbort = () => Module.pvPage.programEnded();
document.getElementById('reload').addEventListener('click', () => location.reload());

// Keys that are the program's and would do the browser's own thing besides: its help,
// its developer tools, saving or printing the page. The program still gets them.
window.addEventListener('keydown', event => {
  const key = event.key.toLowerCase();
  if (event.key === 'F1' || event.key === 'F12' ||
      (event.ctrlKey && (key === 's' || key === 'p'))) {
    event.preventDefault();
  }
}, true);

// The right button places the start and the end, not the browser's menu.
Module.canvas.addEventListener('contextmenu', event => event.preventDefault());

// A file dropped anywhere on the page is opened; the browser would show it instead.
window.addEventListener('dragover', event => event.preventDefault());
window.addEventListener('drop', event => {
  event.preventDefault();
  Module.pvPage.open(event.dataTransfer.files);
});

document.getElementById('open-file').addEventListener('change', event => {
  Module.pvPage.open(event.target.files).finally(() => { event.target.value = ''; });
});
document.getElementById('download').addEventListener('click', event => {
  Module.pvPage.saveBoard();
  event.target.blur();
});

// The board and its setup into the page's address (a fragment: nothing is sent to the
// server), and the address onto the clipboard where the browser allows it: a board handed
// out as a link.
// The page says which: "Link copied", or, where the clipboard is refused (an address not
// of this machine without HTTPS, a browser that asks), the link shown selected in the bar,
// to be copied by hand.
document.getElementById('link').addEventListener('click', event => {
  history.replaceState(null, '', '#' + UTF8ToString(Module._pv_setup_link()));
  const shown = document.getElementById('link-text');
  const copied = navigator.clipboard ? navigator.clipboard.writeText(location.href) : Promise.reject();
  copied.then(() => {
    shown.hidden = true;
    Module.pvPage.tell('Link copied: the address holds the board and its settings');
  }, () => {
    shown.value = location.href;
    shown.hidden = false;
    shown.focus();
    shown.select();
    Module.pvPage.tell('Copy the link:');
  });
  event.target.blur();
});

// A link put into the address of the page already open (pasted, or followed from the same
// page) changes only the fragment, which loads nothing: the page is loaded again, and the
// program opens the board the new address carries as it opens one at the start. The Link
// control changes the address without this (replaceState).
window.addEventListener('hashchange', () => location.reload());
