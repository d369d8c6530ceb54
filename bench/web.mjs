// The browser column of the performance suite: the site in Debian's chromium
// and firefox-esr, headless, served on the loopback interface; prints one
// table of figures and goals.
//     node bench/web.mjs <site folder> [runs]
import { createRequire } from "node:module";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { serveSite } from "../tools/web/serve-site.mjs";

// The browser tests' puppeteer-core, as their lock file pins it.
const puppeteer = createRequire(new URL("../tests/web/package.json", import.meta.url))("puppeteer-core");

const [site, runsText = "20"] = process.argv.slice(2);
const runs = Number(runsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function files(folder) {
    return readdirSync(folder).flatMap((name) => {
        const path = join(folder, name);
        return statSync(path).isDirectory() ? files(path) : [path];
    });
}

// What a player downloads, as a server that compresses sends it.
const download = files(site).reduce((sum, path) => sum + gzipSync(readFileSync(path), { level: 9 }).length, 0);

async function measure(name) {
    const profile = mkdtempSync(join(tmpdir(), `lumaro-bench-${name}-`));
    const root = process.getuid && process.getuid() === 0;
    const browser = name === "chromium"
        ? await puppeteer.launch({ browser: "chrome", executablePath: process.env.LUMARO_CHROMIUM || "/usr/bin/chromium",
            headless: true, userDataDir: profile,
            args: ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", ...(root ? ["--no-sandbox"] : [])] })
        : await puppeteer.launch({ browser: "firefox", executablePath: process.env.LUMARO_FIREFOX || "/usr/bin/firefox-esr",
            headless: true, userDataDir: profile });
    const server = await serveSite(site);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const page = await browser.newPage();
    await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
    const firstFrame = async () => {
        await page.waitForFunction(() => typeof LumaroPage !== "undefined" && LumaroPage.firstFrameAt !== null,
            { timeout: 60000, polling: 5 });
        return page.evaluate(() => LumaroPage.firstFrameAt);
    };
    await page.goto(url);
    const firstVisit = await firstFrame();
    const loads = [];
    for (let i = 0; i < runs; ++i) {
        await page.reload();
        loads.push(await firstFrame());
    }

    // Presses on the board of a new game, each until its picture is on the
    // canvas: the press's event to the picture.
    await page.evaluate(() => [...document.querySelectorAll("#menubar button")].find((b) => b.textContent === "Game").click());
    await page.evaluate(() => [...document.querySelectorAll("#menubar button")].find((b) => b.textContent === "New").click());
    await page.waitForFunction(() => LumaroPage.idle() && LumaroPage.paints >= 2, { polling: 5 });
    const box = await page.evaluate(() => {
        const r = document.getElementById("playarea").getBoundingClientRect();
        return { x: r.left, y: r.top, block: document.getElementById("playarea").width / 300 };
    });
    const clicks = [];
    for (let i = 0; i < 10 * runs + 1; ++i) {
        const before = await page.evaluate(() => LumaroPage.paints);
        const cell = i % 100;
        await page.mouse.click(box.x + (20 * Math.floor(cell / 10) + 10) * box.block, box.y + (20 * (cell % 10) + 10) * box.block);
        await page.waitForFunction((n) => LumaroPage.paints > n && LumaroPage.idle(), { polling: 5 }, before);
        clicks.push(await page.evaluate(() => LumaroPage.lastPaintAt - LumaroPage.lastPressAt));
    }
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
    return { firstVisit, load: median(loads), click: median(clicks) };
}

const rows = [];
for (const name of ["chromium", "firefox"]) {
    const figures = await measure(name);
    rows.push(`| ${name} | ${figures.firstVisit.toFixed(0)} ms | ${figures.load.toFixed(0)} ms | ${figures.click.toFixed(2)} ms |`);
}
console.log(`\nSite ${site}, ${runs} loads and ${10 * runs + 1} presses in each browser\n`);
console.log("| browser | first visit to first frame | load to first frame (median) | press to its repaint (median) |");
console.log("|---|---|---|---|");
for (const row of rows)
    console.log(row);
console.log(`\ngoals: load to first frame <= 300 ms, press to its repaint <= 2 ms, download <= 600 KB compressed`);
console.log(`download, every file of the site at gzip -9: ${(download / 1024).toFixed(0)} KB (${download} bytes)`);
