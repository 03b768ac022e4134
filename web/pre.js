// The page's side of the game, run before it starts.
//  - The player's folder /game is an IndexedDB file system: loaded before the
//    game starts, written back after every file the game writes there. The
//    pictures and sounds (/content, from the data file) are linked into it
//    and never stored.
//  - The game starts on the first click or key (browsers start audio only
//    after a gesture), with the arguments of the page's query:
//    ?replay=NAME[&fast][&frames] plays tests/replays/NAME.buzzreplay
//    (with a hash of each new picture on the screen).
//  - Its exit shows the page's end screen.
var Module = typeof Module !== 'undefined' ? Module : {};
// The game decodes its pictures itself (platform/web_image.cpp).
Module.noImageDecoding = true;
(function () {
  var GAME = '/game';
  var LINKED = ['bmp', 'wav'];
  var page = typeof window !== 'undefined' ? window : {};
  page.buzz = page.buzz || {};
  var buzz = page.buzz;
  buzz.syncs = 0;
  buzz.syncFailures = 0;
  buzz.lines = [];

  function show(id, on) {
    var el = typeof document !== 'undefined' && document.getElementById(id);
    if (el) el.hidden = !on;
  }

  function throughLink(path) {
    var parts = path.split('/');
    var at = '';
    for (var i = 1; i < parts.length; i++) {
      at += '/' + parts[i];
      try {
        if (FS.isLink(FS.lstat(at).mode)) return true;
      } catch (e) {
        return false;
      }
    }
    return false;
  }

  // The linked content is not the player's: leave it out of what is stored.
  function keepLinksOut() {
    var localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function (mount, callback) {
      localSet(mount, function (err, set) {
        if (!err) {
          Object.keys(set.entries).forEach(function (p) {
            if (throughLink(p)) delete set.entries[p];
          });
        }
        callback(err, set);
      });
    };
  }

  var syncing = false;
  var again = false;
  function store() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      buzz.syncs++;
      if (err) buzz.syncFailures++;
      show('not-saved', !!err);
      if (again) {
        again = false;
        store();
      }
    });
  }

  function inGame(path) {
    return typeof path === 'string' && path.indexOf(GAME + '/') === 0 && !throughLink(path);
  }

  // Every finished write in the player's folder is stored: a closed file
  // that was open for writing, a rename (the game's safe save), a removal.
  function storeAfterWrites() {
    var close = FS.close;
    FS.close = function (stream) {
      var wrote = stream && (stream.flags & 3) !== 0 && inGame(stream.path);
      var r = close.apply(this, arguments);
      if (wrote) store();
      return r;
    };
    ['rename', 'unlink'].forEach(function (name) {
      var op = FS[name];
      FS[name] = function (path) {
        var r = op.apply(this, arguments);
        if (inGame(arguments[arguments.length - 1]) || inGame(path)) store();
        return r;
      };
    });
  }

  // The time of each paced pass (tick, drawing and flip), from the end of
  // the last sleep or pass to the end of this one, while asked for:
  // buzz.measure() starts afresh, buzz.measured() gives them (ms), and
  // buzz.measuredFrom() when each began (ms since 1970, as a test process
  // on the same machine counts them).
  var passes = null;
  var starts = null;
  var from = null;
  buzz.measure = function () {
    passes = [];
    starts = [];
    from = null;
  };
  buzz.measured = function () {
    return passes || [];
  };
  buzz.measuredFrom = function () {
    return starts || [];
  };
  Module.passEnded = function () {
    var now = performance.now();
    if (passes && from !== null) {
      passes.push(now - from);
      starts.push(performance.timeOrigin + from);
    }
    from = now;
  };
  function timePasses() {
    var sleep = _emscripten_sleep;
    _emscripten_sleep = function (ms) {
      var r = sleep(ms);
      if (Asyncify.state === Asyncify.State.Normal && !Asyncify.currData) from = performance.now();
      return r;
    };
  }

  // The game flushes every file it saves (fsync), and in the player's
  // folder that stores it in IndexedDB. emscripten's own fsync hands a
  // failed store back as success, so the game could never say NOT SAVED;
  // this one returns EIO. (Set before the game's imports are taken.)
  _fd_sync = function (fd) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      return Asyncify.handleSleep(function (wakeUp) {
        var mount = stream.node.mount;
        if (!mount.type.syncfs) {
          wakeUp(0);
          return;
        }
        mount.type.syncfs(mount, false, function (err) {
          if (err) {
            buzz.syncFailures++;
            show('not-saved', true);
          }
          wakeUp(err ? 29 : 0);
        });
      });
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    timePasses();
    watchExit();
    FS.mkdir(GAME);
    FS.mount(IDBFS, {}, GAME);
    keepLinksOut();
    addRunDependency('player-files');
    FS.syncfs(true, function (err) {
      if (err) show('not-saved', true);
      LINKED.forEach(function (name) {
        try {
          FS.symlink('/content/' + name, GAME + '/' + name);
        } catch (e) {
          // already there
        }
      });
      storeAfterWrites();
      removeRunDependency('player-files');
    });
  });

  // The browser's SDL finds decoded pictures and sounds by the path they
  // were packed under; the game opens them through its own folder.
  function aliasPreloaded() {
    ['preloadedAudios'].forEach(function (table) {
      var t = Module[table];
      if (!t) return;
      Object.keys(t).forEach(function (p) {
        if (p.indexOf('/content/') === 0) t[GAME + p.substring('/content'.length)] = t[p];
      });
    });
  }

  function argumentsFromQuery() {
    var args = [];
    if (typeof location === 'undefined') return args;
    var q = new URLSearchParams(location.search);
    if (q.get('replay')) {
      args.push('--replay', '/replays/' + q.get('replay').replace(/[^A-Za-z0-9_-]/g, '') + '.buzzreplay');
      if (q.has('fast')) args.push('--fast');
      if (q.has('frames')) args.push('--frame-hashes');
    }
    return args;
  }

  // The game starts its music and pauses it straight away; the browser then
  // rejects the play() it interrupted, which is no fault.
  if (typeof HTMLMediaElement !== 'undefined') {
    var play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
      var p = play.apply(this, arguments);
      if (p && p.catch) {
        p.catch(function (e) {
          if (e.name !== 'AbortError') console.error(e);
        });
      }
      return p;
    };
  }

  Module.print = function (text) {
    buzz.lines.push(text);
    // A replay's frame hashes are for the test that asked, not the console.
    if (text.indexOf('frame ') !== 0) console.log(text);
  };
  Module.printErr = function (text) {
    buzz.lines.push(text);
    console.warn(text);
  };

  function ended(status) {
    if (buzz.ended) return;
    buzz.ended = true;
    buzz.status = status;
    show('cover', false);
    show('ended', true);
  }
  // The game's own exit ends the page's game; the exit emscripten makes when
  // main first yields to the browser does not.
  function watchExit() {
    var implicitNow = false;
    var exitWith = exit;
    exit = function (status, implicit) {
      implicitNow = !!implicit;
      try {
        return exitWith(status, implicit);
      } finally {
        implicitNow = false;
      }
    };
    var procExitWith = procExit;
    procExit = function (code) {
      if (!implicitNow) ended(code);
      return procExitWith(code);
    };
  }

  buzz.start = function () {
    if (buzz.started || !buzz.ready) return;
    buzz.started = true;
    show('cover', false);
    FS.chdir(GAME);
    aliasPreloaded();
    buzz.startedAt = performance.now();
    Module.callMain(argumentsFromQuery());
  };
  Module.onRuntimeInitialized = function () {
    buzz.ready = true;
    show('loading', false);
    show('start', true);
    if (buzz.wantsStart) buzz.start();
  };
})();
