// The browser tests' hands and eyes: one real browser (Debian's chromium or
// firefox-esr, headless, through puppeteer-core), the site served on the
// loopback interface, and commands on standard input, one a line, each
// answered by one line on standard output: "ok" and its words, or "error"
// and what went wrong. Words are separated by spaces; texts go as hex.
//     node tests/web/driver.mjs <chromium|firefox> <site folder> <limit in ms>
//
//   open TAB RATIO WIDTH HEIGHT [SEED]  a new tab at that devicePixelRatio and
//                                       viewport, the game's first frame shown
//   reload TAB                          the same tab again, its first frame shown
//   close TAB
//   holdlock TAB                        TAB takes the lock of the game's saves and
//                                       keeps it until it is closed, as a tab
//                                       stopped in the middle of its save would
//   console TAB                         the lines TAB has written to the console
//                                       as errors, each as hex
//   hide TAB                            another tab in front, and the page of TAB
//                                       hidden, answered once the game has taken
//                                       that and done all it does then
//   fresh                               closes every tab; a new origin, with nothing stored
//   serve on|off                        the site's server takes connections or not
//   press TAB X Y [touch]               a press on picture pixel (X, Y), answered
//                                       once the game has painted after it
//   menu TAB HEX...                     chooses through the menu bar, by clicks
//   menustate TAB HEX                   enabled|disabled checked|- default|- and its access key
//   key TAB KEY                         a key (Enter, Escape, ...) on the focused element
//   type TAB HEX                        types the text
//   dialog TAB                          "none", or the open dialog's id, caption and text (hex)
//   wait TAB CONDITION                  until "dialog", "nodialog", "ended" or "painted N"
//   block TAB                           picture width, height, block, device width, height
//   canvas TAB                          the canvas's device pixels: width height RGBA-base64
//   offlineready TAB                    once the service worker keeps the site for the tab
//   help TAB                            About > Help, and the text of the tab it opens (hex)
//   stored TAB                          the stored highscor.dat as IndexedDB holds it (hex), or "none"
//   storeput TAB NAME HEX               puts a file in the game's folder as the
//                                       site's IndexedDB keeps it (as an older
//                                       site would have left it there)
//   upload TAB HEX                      puts a highscor.dat through the page's upload
//   screenshot TAB PATH
//   again TAB                           "Play again" on the page of a game that has ended
//   timing TAB                          load to first frame, ms
//   quit
import puppeteer from "puppeteer-core";
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { serveSite } from "../../tools/web/serve-site.mjs";

const [browserName, siteFolder, limitMs] = process.argv.slice(2);
const executables = {
    chromium: process.env.LUMARO_CHROMIUM || "chromium",
    firefox: process.env.LUMARO_FIREFOX || "firefox-esr",
};
if (!executables[browserName] || !siteFolder || !(Number(limitMs) > 0)) {
    console.error("usage: node tests/web/driver.mjs <chromium|firefox> <site folder> <limit in ms>");
    process.exit(2);
}

// Debian's browsers, found on PATH or named by a setting.
function onPath(name) {
    if (name.includes("/"))
        return name;
    for (const folder of (process.env.PATH || "").split(":")) {
        try {
            accessSync(join(folder, name), constants.X_OK);
            return join(folder, name);
        } catch (error) {
            // not in this folder
        }
    }
    throw new Error(`${name} is not on PATH`);
}

const profile = mkdtempSync(join(tmpdir(), `lumaro-${browserName}-`));
// Each "fresh" start serves the site on a port of its own: another origin,
// whose storage, service worker and kept files start empty.
let server = await serveSite(siteFolder);
let port = server.address().port;
let site = `http://127.0.0.1:${port}/`;

async function launch() {
    const executablePath = onPath(executables[browserName]);
    if (browserName === "chromium") {
        const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", `--user-data-dir=${profile}`,
            // Hidden tabs and timers run as in a tab in front: every tab of a
            // test is a player's.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows"];
        // The sandbox needs an ordinary user; root runs without it.
        if (process.getuid && process.getuid() === 0)
            args.push("--no-sandbox");
        return puppeteer.launch({ browser: "chrome", executablePath, headless: true, args, userDataDir: profile });
    }
    return puppeteer.launch({
        browser: "firefox", executablePath, headless: true, userDataDir: profile,
        extraPrefsFirefox: {
            "browser.shell.checkDefaultBrowser": false,
            "app.update.enabled": false,
            "datareporting.policy.dataSubmissionEnabled": false,
            "toolkit.telemetry.enabled": false,
            "network.captive-portal-service.enabled": false,
            "network.connectivity-service.enabled": false,
            "browser.safebrowsing.malware.enabled": false,
            "browser.safebrowsing.phishing.enabled": false,
            "extensions.update.enabled": false,
            "dom.serviceWorkers.testing.enabled": true,
        },
    });
}

const browser = await launch();
const tabs = new Map();
// Every wait ends as soon as what it waits for holds, and gives up at the
// limit that the test gives (tests/WaitLimits.h); it looks every 20 ms (a tab
// behind another runs no animation frames, which puppeteer's default polling
// waits for).
const limit = Number(limitMs);

function tab(name) {
    const page = tabs.get(name);
    if (!page)
        throw new Error(`no tab ${name}`);
    return page;
}
// What each tab has written to the console as errors.
const consoleErrors = new WeakMap();
// The tab that "hide" puts in front of the others.
const coverName = "~cover";
const hex = (text) => Buffer.from(text, "utf8").toString("hex");
const unhex = (text) => Buffer.from(text || "", "hex").toString("utf8");

async function firstFrame(page) {
    await page.waitForFunction(() => typeof LumaroPage !== "undefined" && LumaroPage.firstFrameAt !== null,
        { timeout: limit, polling: 20 });
}

// The events of a kind that the game has taken: 1 presses, 2 menu choices,
// 3 the page hidden, 4 closed boxes.
async function taken(page, kind) {
    return page.evaluate((k) => LumaroPage.taken[k], kind);
}

// Until the game has taken another event of the kind than `before`, and
// handled everything it was told, or has ended.
async function idle(page, kind, before) {
    await page.waitForFunction((k, n) => LumaroPage.gameEnded || (LumaroPage.taken[k] > n && LumaroPage.idle()),
        { timeout: limit, polling: 20 }, kind, before);
}

async function paints(page) {
    return page.evaluate(() => LumaroPage.paints);
}

// Where a picture pixel's block lies on the page, in CSS pixels: its middle.
async function pointOf(page, x, y) {
    return page.evaluate((px, py) => {
        const canvas = document.getElementById("playarea");
        const box = canvas.getBoundingClientRect();
        const block = canvas.width / 300;
        const ratio = window.devicePixelRatio || 1;
        const first = (v) => Math.ceil(v * ratio - 1e-6);
        return {
            x: (first(box.left) + (px + 0.5) * block) / ratio,
            y: (first(box.top) + (py + 0.5) * block) / ratio,
        };
    }, x, y);
}

const commands = {
    async open(name, ratio, width, height, seed) {
        const page = await browser.newPage();
        page.on("pageerror", (error) => process.stderr.write(`page error in ${name}: ${error.message}\n`));
        const errors = [];
        consoleErrors.set(page, errors);
        page.on("console", (message) => {
            if (message.type() !== "error")
                return;
            errors.push(message.text());
            process.stderr.write(`console of ${name}: ${message.text()}\n`);
        });
        await page.setViewport({ width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio),
            hasTouch: true });
        if (seed !== undefined)
            await page.evaluateOnNewDocument((s) => { globalThis.lumaroTestSeed = s; }, Number(seed));
        tabs.set(name, page);
        await page.goto(site, { timeout: limit, polling: 20 });
        await firstFrame(page);
        return [];
    },
    async reload(name) {
        const page = tab(name);
        await page.reload({ timeout: limit, polling: 20 });
        await firstFrame(page);
        return [];
    },
    async close(name) {
        await tab(name).close();
        tabs.delete(name);
        return [];
    },
    async holdlock(name) {
        await tab(name).evaluate(() => new Promise((held) => {
            navigator.locks.request("Lumaro highscor.dat", () => {
                held();
                return new Promise(() => {});
            });
        }));
        return [];
    },
    async console(name) {
        return (consoleErrors.get(tab(name)) || []).map(hex);
    },
    async hide(name) {
        const page = tab(name);
        const before = await taken(page, 3);
        if (!tabs.has(coverName))
            tabs.set(coverName, await browser.newPage());
        await tabs.get(coverName).bringToFront();
        await idle(page, 3, before);
        return [];
    },
    async fresh() {
        for (const page of tabs.values())
            await page.close();
        tabs.clear();
        await commands.serve("off");
        server = await serveSite(siteFolder);
        port = server.address().port;
        site = `http://127.0.0.1:${port}/`;
        return [];
    },
    async serve(state) {
        if (state === "off" && server) {
            server.closeAllConnections?.();
            await new Promise((done) => server.close(done));
            server = null;
        } else if (state === "on" && !server) {
            server = await serveSite(siteFolder, port);
        }
        return [];
    },
    async press(name, x, y, how) {
        const page = tab(name);
        await page.bringToFront();
        const before = await paints(page);
        const took = await taken(page, 1);
        const at = await pointOf(page, Number(x), Number(y));
        if (how === "touch")
            await page.touchscreen.tap(at.x, at.y);
        else
            await page.mouse.click(at.x, at.y);
        // Every press repaints; the end of a game may open the name prompt
        // first.
        await page.waitForFunction((n, t) => LumaroPage.taken[1] > t && LumaroPage.idle() && (LumaroPage.paints > n
            || document.querySelector("dialog[open]")), { timeout: limit, polling: 20 }, before, took);
        return [];
    },
    async menu(name, ...captions) {
        const page = tab(name);
        await page.bringToFront();
        const before = await taken(page, 2);
        for (const caption of captions.map(unhex)) {
            // On show once the menu before it has opened.
            const handle = await page.waitForFunction((text) => [...document.querySelectorAll("#menubar button")]
                .find((button) => button.textContent === text && button.offsetParent !== null), { timeout: limit, polling: 20 },
            caption);
            await handle.asElement().click();
        }
        await idle(page, 2, before);
        return [];
    },
    async menustate(name, caption) {
        const page = tab(name);
        caption = unhex(caption);
        const state = await page.evaluate((text) => {
            const button = [...document.querySelectorAll("#menubar button")].find((b) => b.textContent === text);
            if (!button)
                return null;
            return [button.disabled ? "disabled" : "enabled", button.classList.contains("checked") ? "checked" : "-",
                button.classList.contains("default") ? "default" : "-",
                button.querySelector("u")?.textContent || "-"];
        }, caption);
        if (!state)
            throw new Error(`no menu item ${caption}`);
        return state;
    },
    async key(name, key) {
        const page = tab(name);
        await page.bringToFront();
        const box = await page.evaluate(() => !!document.querySelector("dialog[open]"));
        const before = await taken(page, 4);
        await page.keyboard.press(key);
        // A key on a box is done once the game has taken the box's close and
        // handled all that followed it.
        if (box)
            await idle(page, 4, before);
        return [];
    },
    async type(name, text) {
        await tab(name).bringToFront();
        await tab(name).keyboard.type(unhex(text));
        return [];
    },
    async dialog(name) {
        return tab(name).evaluate(() => {
            const box = document.querySelector("dialog[open]");
            if (!box)
                return ["none"];
            const text = box.id === "inputbox" ? box.querySelector("input").value : box.querySelector(".text").textContent;
            const encode = (s) => [...new TextEncoder().encode(s)].map((b) => b.toString(16).padStart(2, "0")).join("");
            return [box.id, encode(box.querySelector(".caption").textContent), encode(text)];
        });
    },
    async wait(name, condition, value) {
        const page = tab(name);
        const tests = {
            dialog: () => !!document.querySelector("dialog[open]"),
            nodialog: () => !document.querySelector("dialog[open]"),
            ended: () => LumaroPage.gameEnded,
            painted: (n) => LumaroPage.paints >= n,
        };
        if (!tests[condition])
            throw new Error(`no condition ${condition}`);
        await page.waitForFunction(tests[condition], { timeout: limit, polling: 20 }, Number(value));
        return [];
    },
    // "Play again" on the page of a game that has ended.
    async again(name) {
        const page = tab(name);
        await Promise.all([page.waitForNavigation({ timeout: limit, polling: 20 }), page.click("#again")]);
        await firstFrame(page);
        return [];
    },
    async paints(name) {
        return [String(await paints(tab(name)))];
    },
    async block(name) {
        return tab(name).evaluate(() => {
            const canvas = document.getElementById("playarea");
            const ratio = window.devicePixelRatio || 1;
            const box = canvas.getBoundingClientRect();
            return [300, 200, canvas.width / 300, Math.round(box.width * ratio), Math.round(box.height * ratio)]
                .map(String);
        });
    },
    async canvas(name) {
        return tab(name).evaluate(() => {
            const canvas = document.getElementById("playarea");
            const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            let binary = "";
            for (let i = 0; i < data.length; i += 32768)
                binary += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
            return [String(canvas.width), String(canvas.height), btoa(binary)];
        });
    },
    async stored(name) {
        return tab(name).evaluate(() => new Promise((done, failed) => {
            const request = indexedDB.open("/lumaro");
            request.onerror = () => failed(request.error);
            request.onsuccess = () => {
                const db = request.result;
                if (!db.objectStoreNames.contains("FILE_DATA"))
                    return done(["none"]);
                const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/lumaro/highscor.dat");
                get.onerror = () => failed(get.error);
                get.onsuccess = () => {
                    db.close();
                    if (!get.result || !get.result.contents)
                        return done(["none"]);
                    done([[...get.result.contents].map((b) => b.toString(16).padStart(2, "0")).join("") || "-"]);
                };
            };
        }));
    },
    async storeput(name, file, bytes) {
        const data = [...Buffer.from(bytes, "hex")];
        await tab(name).evaluate((path, array) => new Promise((done, failed) => {
            const request = indexedDB.open("/lumaro");
            request.onerror = () => failed(request.error);
            request.onsuccess = () => {
                const db = request.result;
                const transaction = db.transaction("FILE_DATA", "readwrite");
                transaction.objectStore("FILE_DATA")
                    .put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(array) }, path);
                transaction.oncomplete = () => {
                    db.close();
                    done();
                };
                transaction.onerror = () => failed(transaction.error);
            };
        }), `/lumaro/${file}`, data);
        return [];
    },
    async upload(name, bytes) {
        const page = tab(name);
        const data = [...Buffer.from(bytes === "-" ? "" : bytes, "hex")];
        await Promise.all([
            page.waitForNavigation({ timeout: limit, polling: 20 }),
            page.evaluate((array) => LumaroFiles.upload(new File([new Uint8Array(array)], "highscor.dat")), data)
                .catch((error) => {
                    // The upload restarts the game, and the page can go
                    // before the upload's promise answers.
                    if (!error.message.includes("Execution context was destroyed"))
                        throw error;
                }),
        ]);
        await firstFrame(page);
        return [];
    },
    // Once the page's service worker controls it: the site is kept.
    async offlineready(name) {
        const page = tab(name);
        await page.evaluate(() => navigator.serviceWorker.ready);
        // The worker claims the page as it starts.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: limit, polling: 20 });
        return [];
    },
    // Chooses About > Help: the tab that opens, and what it shows.
    async help(name) {
        await commands.menu(name, hex("About"), hex("Help"));
        // The new tab, once it shows the file.
        const target = await browser.waitForTarget((t) => t.type() === "page" && t.url().startsWith("blob:"),
            { timeout: limit });
        const help = await target.page();
        await help.waitForFunction(() => document.readyState === "complete" && document.body !== null,
            { timeout: limit, polling: 20 });
        const text = await help.evaluate(() => document.body.innerText);
        await help.close();
        return [hex(text)];
    },
    async screenshot(name, path) {
        await tab(name).screenshot({ path });
        return [];
    },
    async timing(name) {
        return [String(await tab(name).evaluate(() => LumaroPage.firstFrameAt))];
    },
};

async function quit() {
    await browser.close().catch(() => {});
    if (server)
        server.close();
    rmSync(profile, { recursive: true, force: true });
}

// A failure outside a command (an event of the browser's) is told, and the
// driver goes on.
process.on("unhandledRejection", (error) => process.stderr.write(`driver: ${error && error.message}\n`));

const lines = createInterface({ input: process.stdin });
process.stdout.write(`ok ${browserName} ${site}\n`);
for await (const line of lines) {
    const [command, ...words] = line.trim().split(/\s+/);
    if (!command)
        continue;
    if (command === "quit")
        break;
    try {
        if (!commands[command])
            throw new Error(`no command ${command}`);
        const answer = await commands[command](...words);
        process.stdout.write(["ok", ...answer].join(" ") + "\n");
    } catch (error) {
        process.stdout.write(`error ${String(error.message || error).replace(/\s+/g, " ")}\n`);
    }
}
await quit();
process.exit(0);
