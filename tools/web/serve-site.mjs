// Serves a folder of static files on the loopback interface: the site of
// the browser game (build-web/site), for a player (scripts/web.sh --serve)
// and for the browser tests, which serve it from their driver.
//     node tools/web/serve-site.mjs <folder> [port]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
};

// Resolves with the listening server; port 0 takes a free one.
export function serveSite(folder, port = 0, host = "127.0.0.1") {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        // Nothing outside the folder: a name with ".." in it stays inside.
        const file = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                "Content-Type": types[extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache",
            });
            response.end(request.method === "HEAD" ? undefined : body);
        } catch (error) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        }
    });
    return new Promise((done, failed) => {
        server.once("error", failed);
        server.listen(port, host, () => done(server));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, port = "8000"] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node tools/web/serve-site.mjs <folder> [port]");
        process.exit(2);
    }
    const server = await serveSite(folder, Number(port));
    const { address, port: listening } = server.address();
    console.log(`Lumaro is served on http://${address}:${listening}/ (Ctrl+C ends)`);
}
