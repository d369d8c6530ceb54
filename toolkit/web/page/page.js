"use strict";
// The page's half of Lumaro's browser platform (toolkit/web). The game's
// module (lumaro.js, lumaro.wasm) runs on the page's one thread and waits,
// through Asyncify, for the next event of the page: a press on the play
// area, a menu choice, a closed dialog, the page being hidden, or the room
// the page has for the play area. Everything the game shows, it shows
// through the functions below.

var LumaroPage = (() => {
    const kinds = { press: 1, menu: 2, hidden: 3, dialog: 4, layout: 5 };
    const queue = [];
    let waiting = null;
    let posted = 0;

    // Events reach the game after the browser's event that caused them has
    // run its course, so that a key never lands in the box its handler
    // opens. A hidden page may be frozen at any moment after: that
    // one goes at once.
    function deliver(event) {
        if (waiting) {
            page.taken[event.kind] += 1;
            const resume = waiting;
            waiting = null;
            resume(event);
        } else {
            queue.push(event);
        }
    }
    // A message to the page itself is a task of its own, as a timer is, but
    // one that browsers run at once rather than at their next frame.
    const channel = new MessageChannel();
    const outgoing = [];
    channel.port1.onmessage = () => {
        posted -= 1;
        deliver(outgoing.shift());
    };
    function post(event) {
        posted += 1;
        outgoing.push(event);
        channel.port2.postMessage(null);
    }
    // A press opens no box that its own event could type into: it reaches
    // the game as soon as the browser's handlers have run, and its picture
    // is on the canvas before the browser's next frame.
    function postPress(event) {
        posted += 1;
        queueMicrotask(() => {
            posted -= 1;
            deliver(event);
        });
    }

    const canvas = document.getElementById("playarea");
    const context = canvas.getContext("2d", { alpha: false });
    const picture = document.createElement("canvas");
    const pictureContext = picture.getContext("2d", { alpha: false });
    let block = 1;
    let pictureImage = null;

    const page = {
        // What the tests and the benchmark read: when the first picture,
        // the last press and the last picture reached the canvas
        // (performance.now()), and how many pictures there were.
        firstFrameAt: null,
        lastPressAt: null,
        lastPaintAt: null,
        paints: 0,
        // How many events of each kind the game has taken.
        taken: { 1: 0, 2: 0, 3: 0, 4: 0, 5: 0 },
        gameEnded: false,

        // True while the game waits for an event and none is on its way:
        // everything the page has told it, it has handled.
        idle() {
            return waiting !== null && queue.length === 0 && posted === 0;
        },


        nextEvent() {
            if (queue.length > 0) {
                const event = queue.shift();
                page.taken[event.kind] += 1;
                return Promise.resolve(event);
            }
            return new Promise((resume) => {
                waiting = resume;
            });
        },

        setTitle(title) {
            document.title = title;
            for (const caption of document.querySelectorAll("dialog .caption"))
                caption.textContent = title;
        },

        started(kept) {
            document.getElementById("unkept").hidden = kept;
        },

        showPlayArea(shown) {
            document.getElementById("game").hidden = !shown;
            if (shown)
                layout();
        },

        ended() {
            page.gameEnded = true;
            document.getElementById("game").hidden = true;
            document.getElementById("menubar").hidden = true;
            document.getElementById("ended").hidden = false;
            document.getElementById("again").focus();
        },

        // Each picture pixel as a block x block square of device pixels.
        setBlock(newBlock) {
            block = newBlock;
            const ratio = window.devicePixelRatio || 1;
            canvas.width = picture.width * block;
            canvas.height = picture.height * block;
            canvas.style.width = `${canvas.width / ratio}px`;
            canvas.style.height = `${canvas.height / ratio}px`;
            show();
        },

        // The picture's pixels are 0x00RRGGBB words in the module's memory.
        paint(heap, address, width, height) {
            if (picture.width !== width || picture.height !== height || !pictureImage) {
                picture.width = width;
                picture.height = height;
                pictureImage = width > 0 && height > 0 ? pictureContext.createImageData(width, height) : null;
                if (canvas.width !== width * block || canvas.height !== height * block)
                    page.setBlock(block);
            }
            if (pictureImage) {
                const to = pictureImage.data;
                for (let i = 0, from = address; i < to.length; i += 4, from += 4) {
                    to[i] = heap[from + 2];
                    to[i + 1] = heap[from + 1];
                    to[i + 2] = heap[from];
                    to[i + 3] = 255;
                }
                pictureContext.putImageData(pictureImage, 0, 0);
            }
            show();
            page.lastPaintAt = performance.now();
            page.paints += 1;
            if (page.firstFrameAt === null) {
                page.firstFrameAt = page.lastPaintAt;
                // What the first frame does not need waits until that frame
                // is on the screen.
                requestAnimationFrame(() => setTimeout(keepForOffline));
            }
        },

        menuAdd(parent, id, submenu, caption) { menus.add(parent, id, submenu, caption); },
        menuCaption(id, marked) { menus.caption(id, marked); },
        menuState(id, enabled, checked, isDefault) { menus.state(id, enabled, checked, isDefault); },
        menuRemove(id) { menus.remove(id); },

        openInputBox(caption, prompt, text) {
            const box = document.getElementById("inputbox");
            box.querySelector(".caption").textContent = caption;
            box.querySelector(".prompt").textContent = prompt;
            const field = box.querySelector("input");
            field.value = text;
            box.returnValue = "";
            box.showModal();
            field.focus();
            field.select();
        },

        dialogText() {
            return document.querySelector("#inputbox input").value;
        },

        openErrorBox(caption, text) {
            const box = document.getElementById("errorbox");
            box.querySelector(".caption").textContent = caption;
            box.querySelector(".text").textContent = text;
            box.returnValue = "";
            box.showModal();
            box.querySelector("button").focus();
        },

        // A file of the game's folder in a tab of its own.
        openFile(bytes, path) {
            const type = path.endsWith(".txt") ? "text/plain;charset=utf-8" : "application/octet-stream";
            const url = URL.createObjectURL(new Blob([bytes], { type }));
            window.open(url, "_blank", "noopener");
            setTimeout(() => URL.revokeObjectURL(url), 60000);
        },
    };

    function show() {
        context.imageSmoothingEnabled = false;
        if (picture.width > 0 && picture.height > 0)
            context.drawImage(picture, 0, 0, picture.width * block, picture.height * block);
        else {
            context.fillStyle = "#fff";
            context.fillRect(0, 0, canvas.width, canvas.height);
        }
    }

    // The room the page has for the play area, in CSS pixels.
    function layout() {
        const used = document.getElementById("menubar").offsetHeight + document.getElementById("files").offsetHeight;
        post({
            kind: kinds.layout,
            numbers: [document.documentElement.clientWidth, window.innerHeight - used, 0, 0, window.devicePixelRatio || 1],
        });
    }
    window.addEventListener("resize", layout);
    let ratioQuery = null;
    function watchRatio() {
        if (ratioQuery)
            ratioQuery.removeEventListener("change", onRatio);
        ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
        ratioQuery.addEventListener("change", onRatio);
    }
    function onRatio() {
        watchRatio();
        layout();
    }
    watchRatio();

    // Mouse, pen and touch alike; every button presses, as on the desktop.
    canvas.addEventListener("pointerdown", (event) => {
        event.preventDefault();
        page.lastPressAt = performance.now();
        const corner = canvas.getBoundingClientRect();
        postPress({
            kind: kinds.press,
            numbers: [event.clientX, event.clientY, corner.left, corner.top, window.devicePixelRatio || 1],
            block,
        });
    });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());

    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden")
            deliver({ kind: kinds.hidden });
    });

    // A box closes with its OK or Cancel button, Enter or Esc: the game
    // hears of it at once, before the box has even gone.
    for (const id of ["inputbox", "errorbox"]) {
        const box = document.getElementById(id);
        box.querySelector("form").addEventListener("submit", (event) => {
            post({ kind: kinds.dialog, id: event.submitter && event.submitter.value === "cancel" ? 0 : 1 });
        });
        box.addEventListener("cancel", () => post({ kind: kinds.dialog, id: 0 }));
    }

    // The menu bar: menus of buttons, with the access keys the game's menu
    // picked ("&New"), opened by a click, by Alt and the key, or by F10.
    const menus = (() => {
        const bar = document.getElementById("menubar");
        const items = new Map();
        let open = [];

        function closeAll() {
            for (const entry of open) {
                entry.popup.hidden = true;
                entry.element.classList.remove("open");
            }
            open = [];
        }
        function closeFrom(depth) {
            while (open.length > depth) {
                const entry = open.pop();
                entry.popup.hidden = true;
                entry.element.classList.remove("open");
            }
        }
        function depthOf(entry) {
            let depth = 0;
            for (let at = entry; at.parent; at = items.get(at.parent))
                depth += 1;
            return depth;
        }
        function openMenu(entry, focusFirst) {
            if (entry.button.disabled)
                return;
            const depth = depthOf(entry);
            closeFrom(depth);
            entry.popup.hidden = false;
            entry.element.classList.add("open");
            open.push(entry);
            if (focusFirst)
                enabledIn(entry)[0]?.button.focus();
        }
        function enabledIn(entry) {
            return entry.children.map((id) => items.get(id)).filter((child) => !child.button.disabled);
        }
        function choose(entry) {
            if (entry.button.disabled)
                return;
            if (entry.popup) {
                openMenu(entry, true);
                return;
            }
            closeAll();
            document.activeElement?.blur();
            post({ kind: kinds.menu, id: entry.id });
        }

        document.addEventListener("pointerdown", (event) => {
            if (!bar.contains(event.target))
                closeAll();
        });
        document.addEventListener("keydown", (event) => {
            if (document.querySelector("dialog[open]") || page.gameEnded)
                return;
            const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
            const top = [...items.values()].filter((entry) => !entry.parent);
            if ((event.altKey && key.length === 1) || (open.length === 0 && key === "F10")) {
                const entry = key === "F10" ? top[0] : top.find((candidate) => candidate.accessKey === key);
                if (entry) {
                    event.preventDefault();
                    openMenu(entry, true);
                }
                return;
            }
            if (open.length === 0)
                return;
            const innermost = open[open.length - 1];
            const choices = enabledIn(innermost);
            const focused = choices.findIndex((entry) => entry.button === document.activeElement);
            if (key === "Escape" || key === "ArrowLeft") {
                event.preventDefault();
                closeFrom(open.length - 1);
                if (open.length > 0)
                    innermost.button.focus();
                else
                    document.activeElement?.blur();
            } else if (key === "ArrowDown" || key === "ArrowUp") {
                event.preventDefault();
                const step = key === "ArrowDown" ? 1 : choices.length - 1;
                choices[(focused + step + (focused < 0 ? 1 - step : 0)) % choices.length]?.button.focus();
            } else if (key === "ArrowRight" && focused >= 0 && choices[focused].popup) {
                event.preventDefault();
                openMenu(choices[focused], true);
            } else if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
                const entry = choices.find((candidate) => candidate.accessKey === key);
                if (entry) {
                    event.preventDefault();
                    choose(entry);
                }
            }
        });

        return {
            add(parent, id, submenu, caption) {
                const entry = { id, parent, children: [], accessKey: null };
                entry.button = document.createElement("button");
                entry.button.type = "button";
                entry.button.textContent = caption;
                if (submenu) {
                    entry.element = document.createElement("div");
                    entry.element.className = parent ? "submenu" : "menu";
                    entry.popup = document.createElement("div");
                    entry.popup.className = "popup";
                    entry.popup.setAttribute("role", "menu");
                    entry.popup.hidden = true;
                    entry.button.setAttribute("aria-haspopup", "menu");
                    entry.element.append(entry.button, entry.popup);
                } else {
                    entry.element = entry.button;
                }
                entry.button.setAttribute("role", parent ? "menuitem" : "menuitem");
                entry.button.addEventListener("click", () => {
                    if (!parent && entry.element.classList.contains("open"))
                        closeAll();
                    else
                        choose(entry);
                });
                entry.button.addEventListener("pointerenter", () => {
                    // Once a menu is open, the others open as the pointer
                    // passes over them; submenus open as in any menu.
                    if (entry.popup && (parent || open.length > 0) && !entry.button.disabled)
                        openMenu(entry, false);
                    else if (parent)
                        closeFrom(depthOf(entry));
                });
                (parent ? items.get(parent).popup : bar).append(entry.element);
                if (parent)
                    items.get(parent).children.push(id);
                items.set(id, entry);
            },
            caption(id, marked) {
                const entry = items.get(id);
                entry.button.replaceChildren();
                entry.accessKey = null;
                for (let i = 0; i < marked.length; ++i) {
                    if (marked[i] === "&" && i + 1 < marked.length && marked[i + 1] !== "&") {
                        const underlined = document.createElement("u");
                        underlined.textContent = marked[++i];
                        entry.accessKey = marked[i].toLowerCase();
                        entry.button.append(underlined);
                    } else {
                        if (marked[i] === "&")
                            ++i;
                        entry.button.append(marked[i]);
                    }
                }
            },
            state(id, enabled, checked, isDefault) {
                const entry = items.get(id);
                entry.button.disabled = !enabled;
                entry.button.classList.toggle("checked", checked);
                entry.button.classList.toggle("default", isDefault);
                if (checked)
                    entry.button.setAttribute("aria-checked", "true");
                else
                    entry.button.removeAttribute("aria-checked");
                if (!enabled && entry.popup && !entry.popup.hidden)
                    closeFrom(depthOf(entry));
            },
            remove(id) {
                const entry = items.get(id);
                if (!entry)
                    return;
                entry.element.remove();
                items.delete(id);
            },
        };
    })();

    return page;
})();

// highscor.dat, byte for byte the desktop game's file: downloaded from the
// store as it is now, or uploaded into it, in place of the one there, under
// the lock that the game's saves take. The game then starts again with it.
var LumaroFiles = (() => {
    const folder = "/lumaro";
    const name = "highscor.dat";
    const lockName = `Lumaro ${name}`;

    // In turn with the game's own steps of the store (FileStore.cpp).
    function sync(fromStore) {
        if (!Module.lumaroStore)
            return Promise.resolve(0);
        const step = Module.lumaroStore.then(
            () => new Promise((done) => Module.FS.syncfs(fromStore, (error) => done(error ? 2 : 0))));
        Module.lumaroStore = step;
        return step;
    }
    function locked(work) {
        return navigator.locks ? navigator.locks.request(lockName, work) : work();
    }

    async function download() {
        await sync(true);
        let bytes;
        try {
            bytes = Module.FS.readFile(`${folder}/${name}`);
        } catch (error) {
            return;
        }
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    async function upload(file) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        await locked(async () => {
            await sync(true);
            Module.FS.writeFile(`${folder}/${name}`, bytes);
            await sync(false);
        });
        location.reload();
    }

    document.getElementById("download").addEventListener("click", download);
    const chooser = document.getElementById("uploaded");
    document.getElementById("upload").addEventListener("click", () => chooser.click());
    chooser.addEventListener("change", () => {
        if (chooser.files.length > 0)
            upload(chooser.files[0]);
    });
    return { download, upload };
})();

document.getElementById("again").addEventListener("click", () => location.reload());

window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
};
const gameScript = document.createElement("script");
gameScript.src = "lumaro.js";
document.body.append(gameScript);

// The service worker keeps the site for play with no network; it fetches
// every file of the site as it installs, which must not hold up the first
// frame of a first visit.
function keepForOffline() {
    if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("service-worker.js").catch((error) => console.error("Lumaro: no offline copy:", error));
}
