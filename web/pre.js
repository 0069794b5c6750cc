// Runs before the game starts: its command line from the page's address, its
// data folder in the browser's IndexedDB, and the hooks the game calls.

// ?scene=Gameplay&level=3&nosound -> --scene Gameplay --level 3 --nosound
Module['arguments'] = Module['arguments'] || (function (search) {
  var args = [];
  new URLSearchParams(search).forEach(function (value, key) {
    if (!/^[a-z][a-z-]*$/.test(key)) return;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})(typeof location === 'undefined' ? '' : location.search);

// The save, the settings and the caches live in /data, kept in IndexedDB. The
// game calls this after every file it writes; the copy runs once the current
// frame is over, and again if more was written while one was under way.
(function () {
  var running = false, again = false;
  Module['persistCount'] = 0;
  Module['persistBusy'] = function () { return running; };
  Module['persistFiles'] = function () {
    if (running) { again = true; return; }
    running = true;
    setTimeout(function () {
      FS.syncfs(false, function (err) {
        running = false;
        if (err) console.error('barricade: cannot keep the files in the browser: ' + err);
        else Module['persistCount']++;
        if (again) { again = false; Module['persistFiles'](); }
      });
    }, 0);
  };
  // A tab being closed or hidden gets one more copy, in case a write came late.
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && Module['calledRun']) Module['persistFiles']();
    });
  }
})();

// Copies what the page ships in /seed (caches made when the page was built)
// into the data folder, where a file of the same name is not there already.
function barricadeSeed(from, to) {
  var names;
  try { names = FS.readdir(from); } catch (e) { return; }
  try { FS.mkdir(to); } catch (e) { /* there already */ }
  names.forEach(function (name) {
    if (name === '.' || name === '..') return;
    var src = from + '/' + name, dst = to + '/' + name;
    if (FS.isDir(FS.stat(src).mode)) { barricadeSeed(src, dst); return; }
    if (FS.analyzePath(dst).exists) return;
    FS.writeFile(dst, FS.readFile(src));
  });
}

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  ENV['BARRICADE_ASSETS'] = '/assets';
  ENV['BARRICADE_DATA_DIR'] = '/data';
  if (Module['buildId']) ENV['BARRICADE_BUILD_ID'] = Module['buildId'];
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('barricade-data');
  var started = Date.now();
  FS.syncfs(true, function (err) {
    if (err) console.error('barricade: cannot read the files kept in the browser: ' + err);
    Module['storageMs'] = Date.now() - started;
    barricadeSeed('/seed', '/data');
    removeRunDependency('barricade-data');
  });
});
